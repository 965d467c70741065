#include "frame/messages.h"
#include "platform/core/code_page.h"
#include "print/otlac.h"
#include "print/report_rows.h"

namespace ravik {

namespace {

constexpr char bell = 7;
constexpr char form_feed = 12;
constexpr int piece_size = 10;

/// The pieces that a text printer gets: up to the one that holds the bell, which ends the
/// document and is followed by a form feed.
std::vector<QByteArray> pieces_of(const QByteArray& bytes) {
    std::vector<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += piece_size) {
        QByteArray piece = bytes.mid(at, piece_size);
        const bool ends = piece.contains(bell);
        if (ends)
            piece += form_feed;
        pieces.push_back(piece);
        if (ends)
            break;
    }
    return pieces;
}

}  // namespace

void Otlac::tlacasciidos() {
    // A resolved path keeps its folder out of the name: the text layout is found like a plain file.
    // The store's copy has a name of its own: its text layout is that of the report it stands for.
    const QString resolved = !ctmpreport.isEmpty() && cskreport == ctmpreport
                                 ? creport + "." + cextrepo
                                 : QFileInfo(cskreport.trimmed()).fileName();
    const QString name = "D_" + resolved.toUpper();
    const std::optional<QString> layout_file = plain_file(name);
    if (!layout_file) {
        context_.dialogs.show(
            {"Neexistuje výstupná zostava", "Tlač dokumentu v TXT režime", Icon::Warning});
        return;
    }
    // The rows of the print cursor where there is one, so that a sheet still shows one order.
    const QString alias =
        !ctlalias.isEmpty() && context_.workspace.is_open(ctlalias) ? ctlalias : calias;
    Cursor& rows = context_.workspace[alias];
    CursorRows data(rows, for_condition(), host.texts, rvar);
    const QString text = render_text(layout_of(*layout_file), data, {100, 82});
    if (text.trimmed().isEmpty()) {
        context_.dialogs.notice("Zostava je prázdna !");
        return;
    }
    devices_.print_raw(pieces_of(encode(text, CodePage::Dos852).bytes), cwinprintername);
}

namespace {

/// Prepares the data as from the catalogue's current row, whatever was printed before.
void prepare_from_current_row(Otlac& otlac) {
    const bool printing = std::exchange(otlac.lcitlac, false);
    const auto back = qScopeGuard([&] { otlac.lcitlac = printing; });
    otlac.pripravdata();
}

}  // namespace

void Otlac::prehlad() {
    prepare_from_current_row(*this);
    if (!ldataok) {
        context_.dialogs.stop("Chyba vytvorenia dát, prehľad nebude zobrazený...",
                              "Prehľad údajov");
        lciok = false;
        return;
    }
    const QString alias = ctlalias.isEmpty() ? cselected : ctlalias;
    cselected = alias;
    devices_.browse(context_, alias, for_condition(), cpopisrepo);
}

void Otlac::graf() {
    prepare_from_current_row(*this);
    if (!ldataok) {
        context_.dialogs.stop("Chyba vytvorenia dát, graf nebude zobrazený...", "Graf");
        lciok = false;
        return;
    }
    if (!ctlalias.isEmpty())
        cselected = ctlalias;
}

void Otlac::exportexcel() {
    prepare_from_current_row(*this);
    if (!ldataok) {
        rvmessagebox(context_, {"Chyba vytvorenia dát, údaje nebudú exportované...",
                                "Export MS Excel", Icon::Stop});
        lciok = false;
        return;
    }
    if (ctlalias.isEmpty())
        return;  // The form's own table: nothing is exported.
    cselected = ctlalias;
    devices_.export_rows(context_, ctlalias);
}

}  // namespace ravik
