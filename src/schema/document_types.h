#pragma once

// The kinds of accounting document, whose number series the company keeps.

#include "schema/catalogue.h"

namespace ravik {

/// The tree of document types. Each has number series of its own, in the columns of `dabacis`.
namespace typydokl {
using namespace types;
inline constexpr char table[] = "typydokl";
inline constexpr Column<QString> key{"key", text(7)};        ///< The code and "_".
inline constexpr Column<QString> parent{"parent", text(7)};  ///< The parent's key; "0_" at the top.
inline constexpr Column<QString> typobratu{"typobratu", text(6), "Typ"};       ///< The code.
inline constexpr Column<QString> pop_obratu{"pop_obratu", text(40), "Popis"};  ///< Its name.
inline constexpr Column<QString> ucet{"ucet", text(6), "Účet"};  ///< The account it posts to.
}  // namespace typydokl

void declare_document_types(Catalogue& all);

}  // namespace ravik
