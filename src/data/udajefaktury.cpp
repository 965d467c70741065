/*
 * Fills a document's header with currency symbols and payment defaults that follow from the
 * settings. It also lends a report a separate copy of the header and can take that copy back. A
 * work cursor for printouts is made on request.
 */
#include "data/udajefaktury.h"

#include "frame/startapp.h"
#include "platform/core/text.h"
#include "schema/accounting.h"

namespace ravik {
namespace {

constexpr const char* as_letters = "T";
constexpr const char* as_sign = "G";
// Matched by how the currency begins; one without an entry is printed by its own letters.
constexpr std::pair<const char*, const char*> signs[] = {{"EUR", "€"}, {"USD", "$"}, {"CZK", "Kč"}};

}  // namespace

// `set_mena` comes first because it overwrites both symbols. What is put over them here lasts
// until its next call.
Udajefaktury::Udajefaktury(const Context& context) : context_(context) {
    set_mena(context[e_mena]);
    if (mena_ == "EUR") {
        menatl = "EUR";
        menakk = "SKK";
    } else if (mena_ == "CZK") {
        menatl = "Kč";
    }
    if (context[e_region] == "HU") {
        forma_uhr = "S";
        formauhrady = "csekk";
    }
}

void Udajefaktury::set_mena(const QString& currency) {
    const QString home = context_[e_mena];
    const QString euro = context_[u_symeur] == as_letters ? "EUR" : "€";
    mena_ = menatl = currency;
    // Two letters decide: with "EUR" at home, "USD" is foreign since "US" differs from "EU". A
    // blank currency counts as the home one.
    ldevizy = !is_blank(currency) && upper(currency.left(2)) != home.left(2);
    if (ldevizy) {
        for (const auto& [letters, sign] : signs) {
            if (context_[u_symeur] == as_sign && currency.startsWith(letters))
                menatl = sign;
        }
    } else if (home == "EUR") {
        menatl = euro;
        menakk = context_[u_symskk] == as_letters ? "SKK" : "Sk";
    } else if (context_[e_region] != "CZ") {
        menakk = euro;
    }
}

DocumentHeader& Udajefaktury::prevoddopublic(std::optional<bool> hlcicenasdanou) {
    lpoccsdph = hlcicenasdanou.value_or(lpoccsdph);
    // Copied after `lpoccsdph` is set, so the copy has it too. A second call replaces the copy and
    // drops changes not yet taken back.
    return public_copy_.emplace(*this);
}

void Udajefaktury::prevodzpublic() {
    // Assigns the header part alone, leaving the context in place. Whatever the form changed in
    // the header since the copy was made is overwritten.
    if (public_copy_)
        DocumentHeader::operator=(*std::exchange(public_copy_, {}));
}

Cursor& Udajefaktury::vytvorcursorfa() const {
    using namespace types;
    constexpr FieldType amount = number(14, 2);
    // `cursorname` must be set beforehand. `druh`, `mnozstvo` and `jcena` have no member of that
    // name in the header, so the printout fills them itself.
    return context_.workspace.create(
        {cursorname, {{"cena_0", amount},          {"cena_1", amount},
                      {"cena_2", amount},          {"dan_1", amount},
                      {"dan_2", amount},           {"obj_orig", text(14)},
                      {"objednavka", text(10)},    {"ksymbol", text(4)},
                      {"vsymbol", text(14)},       {"faktura", text(context_.oapp.npmfa)},
                      {"dod_list", text(10)},      {"banka", text(20)},
                      {"b_sidlo", text(30)},       {"ucet", text(25)},
                      {"b_iban", text(34)},        {"b_bic", text(8)},
                      {"b_swift", text(20)},       {"datvyst", date},
                      {"datsplat", date},          {"datzdpln", date},
                      {"formauhrady", text(20)},   {"vystavil", text(20)},
                      {"ldevizy", logical},        {"druh", text(40)},
                      {"mnozstvo", number(10, 2)}, {"jcena", number(10, 2)}}});
}

}  // namespace ravik
