// The order form's buttons for the makers' portals: sending the order, the quality checks, the
// repair history, attachments, the log and the short texts. What each does follows its caption,
// which the guarantor's rule sets.

#include "forms/order_session.h"
#include "forms/portal_module.h"
#include "forms/repair_profile.h"
#include "forms/supplementary_data.h"
#include "frame/error_handling.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "schema/guarantors.h"
#include "schema/order_sides.h"

#include <QUrl>

namespace ravik {
namespace {

using namespace control;

constexpr auto no_export = "Garant nemá nastavený export !";
constexpr auto export_title = "Export zákazky";
constexpr auto talking = "On-line komunikácia...";

/// `_zakeacem` for the order shown.
Record zakeacem_of(const OrderSession& order) {
    // Starts from the form's buffered row, so entries that are not saved yet are sent too.
    Record row = order.row().to_record();
    row.set(Cell("objedn", order.get(zakazka::firma)));
    row.set(Cell("sendstat", QString(10, ' ')));
    row.set(Cell("sendreas", QString(10, ' ')));
    return row;
}

// A control without a caption answers an empty string, so callers can compare texts without a
// further test.
QString caption_of(const OrderSession& order, const ControlId& id) {
    return order.control(id).caption.value_or(QString());
}

// Each is passed to the portal module as the first argument of a call. Where both are filled,
// `cmdeacem` uses `prgonline`.
struct Programs {
    QString expeacem;
    QString prgonline;
};

/// The guarantor's programs; both empty without a guarantor.
Programs programs_of(const OrderSession& order) {
    const auto guarantor = order.guarantor();
    if (!guarantor)
        return {};
    // Trimmed, so that a column of blanks counts as no program in the callers' `isEmpty` tests.
    return {guarantor->get(v_garant::expeacem).trimmed(),
            guarantor->get(v_garant::prgonline).trimmed()};
}

/// The centre that the portal is told, where the order's centres are the firm's own.
std::optional<QString> own_centre(const OrderSession& order) {
    if (!order.has_own_centres())
        return std::nullopt;
    // `stred_hl` goes first, and the centre shown in the form's list counts only when it is blank.
    // Answering nothing, as above, makes the callers leave the centre out of their arguments
    // altogether.
    const QString head = order.get(zakazka::stred_hl).trimmed();
    return head.isEmpty() ? order.get(order.centre_column()).trimmed() : head;
}

// The handlers behind the buttons. The object holds only the module, and each handler takes the
// order it works on, so a single instance serves all the actions that `add_portal_buttons`
// registers. Most handlers build a list of words, with the program first, and send it through
// `call`.
class PortalButtons {
public:
    explicit PortalButtons(std::shared_ptr<PortalModule> module) : module_(std::move(module)) {}

    // Takes the first way that applies: the dialog named by `v_eacprg`, then the guarantor's
    // `prgonline`, then its `expeacem`. Only the on-line way rereads the order afterwards.
    void cmdeacem(OrderSession& order) const {
        const QString program = order[v_eacprg].trimmed();
        if (!program.isEmpty()) {
            open_order_dialog(order, program);
            return;
        }
        const Programs programs = programs_of(order);
        if (programs.expeacem.isEmpty() && programs.prgonline.isEmpty())
            return order.dialogs().warn(no_export, export_title);
        const QString guarantor = order.get(zakazka::id_garant).trimmed();
        if (!programs.prgonline.isEmpty()) {
            {
                // The inner block limits the notice to the exchange itself, so it ends before the
                // order is reread and redrawn.
                const Notice progress{order.dialogs(), talking};
                // Tested before the portal, so a firm with its own centres sends these four words
                // to `Sony3C` as well. The centre is the fourth word, and the profile's
                // `portal_send` fills the third.
                if (const auto centre = own_centre(order)) {
                    call(order,
                         {programs.prgonline, guarantor, order.profile().portal_send, *centre});
                } else if (order.flags.terms.portal == Portal::Sony3C) {
                    call(order, {programs.prgonline});
                    if (!order.empty(zakazka::intcgar))
                        module_->expdir3c_sonar(order, false);
                } else {
                    call(order, {programs.prgonline, guarantor});
                }
            }
            // `refresh` only mirrors the row in the controls, so the row is reread first.
            order.refreshrecord();
            order.refresh();
        } else {
            call(order, {programs.expeacem, guarantor});
        }
    }

    // Serves both checks: the request differs in its last letter, and the result goes into the
    // first character of `qc` for the incoming check and the second for the outgoing one. For the
    // 3C portal the incoming button carries a Sonar caption, and a press then opens the address
    // and asks no portal.
    void quality_check(OrderSession& order, bool incoming) const {
        const ControlId button = incoming ? cmdiqc : cmdoqc;
        if (incoming && caption_of(order, button).contains("sonar", Qt::CaseInsensitive))
            return open_sonar(order);
        const Programs programs = programs_of(order);
        if (programs.expeacem.isEmpty() && programs.prgonline.isEmpty())
            return order.dialogs().warn(no_export, export_title);
        // A guarantor with only `expeacem` has no portal to ask, so the press ends without a
        // message.
        if (programs.prgonline.isEmpty())
            return;
        QStringList arguments{programs.prgonline, order.get(zakazka::id_garant).trimmed(),
                              incoming ? "SO_QC_INFOxI" : "SO_QC_INFOxO"};
        if (const auto centre = own_centre(order))
            arguments << *centre;
        // Declared outside the block because it is read after the notice has ended.
        PortalAnswer answer;
        {
            const Notice progress{order.dialogs(), talking};
            answer = call(order, arguments);
        }
        // With "COMMER" or a blank answer, both the caption and the stored `qc` stay as they were.
        if (answer.lcretqc == "COMMER" || answer.lcretqc.trimmed().isEmpty())
            return;
        const QString result = answer.lcretqc.trimmed();
        // The caption shows the whole answer, while the table gets only its first character:
        // "PASS" to the incoming check gives "IQC-pass" and stores "P".
        order.set_caption(button, (incoming ? "IQC-" : "OQC-") + result.toLower());
        // Stored at once beside the form's buffered row, which stays as it is.
        const QString held = order.database()
                                 .select_first(zakazka::table, zakazka::zakazka == order.number())
                                 .value_or(Record())
                                 .get_or(zakazka::qc, {})
                                 .leftJustified(2, ' ');
        // The other check's character is kept. With "PF" held, an outgoing "PASS" gives "PP"; with
        // nothing held it gives " P", where the padding to two characters keeps the result in its
        // place.
        const QString qc =
            incoming ? result.left(1) + held.mid(1, 1) : held.left(1) + result.left(1);
        guarded(order.context(), [&] {
            order.database().update(zakazka::table, {{zakazka::qc, qc}},
                                    zakazka::zakazka == order.number());
        });
    }

    // The program is fixed here and not read from the guarantor, as `decorate_portal` shows this
    // button for `IGspn` only.
    void cmdsamshist(OrderSession& order) const {
        const PortalAnswer answer = call(
            order, {"EXPDIRSAM4", order.get(zakazka::id_garant).trimmed(), "SO_REPAIR_HISTORY"});
        if (answer.zakgspn.empty())
            return order.dialogs().inform("V GSPN nebola nájdená žiadna zákazka pre výr. číslo " +
                                              order.get(zakazka::vyr_cislo).trimmed(),
                                          "Kontrola GSPN");
        QStringList lines;
        // One line for each order found, its cells divided by tabs in the order in which the
        // answer holds them.
        for (const Record& row : answer.zakgspn) {
            QStringList cells;
            for (const Cell& cell : row.cells())
                cells << cell.value.text().trimmed();
            lines << cells.join('\t');
        }
        order.host().edit_text("Kontrola GSPN", lines.join('\n'), false);
    }

    // One button with two tasks: for "GSPN" and "I-GSPN", which both contain the text tested, it
    // sends attachments; otherwise it sends the purchase date.
    void cmdpdt(OrderSession& order) const {
        if (!portal_caption(order.flags.terms.portal).contains("GSPN")) {
            call(order, {"EXPDIR3CS", "updatepurchasedate"});
            return;
        }
        Records attachments;
        try {
            attachments = unsent_attachments(order);
        } catch (const StoreError& error) {
            log_error(order.context().oapp, error.text());
            return;  // Without the query's answer nothing is sent.
        }
        // Built here and not through `call`, which passes an empty list of attachments.
        PortalRequest request{
            {"EXPDIRSAM4", order.get(zakazka::id_garant).trimmed(), "SO_ATTACH_SAVE"},
            zakeacem_of(order),
            std::move(attachments)};
        module_->servexp(order, request);
    }

    /// The completion report, where the guarantor takes it electronically. The intake report
    /// sends nothing.
    void cmdexpvy(OrderSession& order) const {
        // Without a guarantor, or with `lakciavyda` off, the press ends silently. The user gets a
        // message only when the guarantor takes the report but names no program for it.
        const std::optional<Record> guarantor = reported_guarantor(order);
        if (!guarantor || !guarantor->get(v_garant::lakciavyda))
            return;
        const QString program = guarantor->get(v_garant::prgvydaj).trimmed();
        if (program.isEmpty()) {
            order.dialogs().inform("Garant " + guarantor->get(v_garant::firma).trimmed() +
                                       " nemá definovaný program pre elektronický prenos hlásenia.",
                                   "Hlásenie garantovi");
            return;
        }
        // The id comes from the guarantor's row, because the order's own `id_garant` is empty when
        // the guarantor was found by the maker.
        call(order, {program, guarantor->get(v_garant::id_garant).trimmed()});
    }

    void cmdexplog(OrderSession& order) const {
        // `decorate_portal` sets this caption for `Sony3C`, so the two texts must stay equal, or
        // the button would open the log dialog instead. The qualifier is needed because the
        // method's own name hides the control's.
        if (caption_of(order, control::cmdexplog) == "3C gsr")
            call(order, {"EXPDIR3CS", "getServiceEventStatus"});
        else
            open_order_dialog(order, "v_zakexplog");
    }

    void cmdtxtgspn(OrderSession& order) const {
        // The caption selects the task: "Texty GSPN" opens the texts, and "Sonar" is tested as a
        // prefix because `sonar_refresh` puts the order's status after it.
        const QString caption = caption_of(order, control::cmdtxtgspn);
        if (caption.contains("GSPN")) {
            prepare_odudaje(order);
            open_order_dialog(order, "v_zak_txtgspn",
                              order.lciupravuje() ? Values{true} : Values{});
        } else if (caption.startsWith("Sonar")) {
            module_->expdir3c_sonar(order, true);
            // Reads the status and address again after the exchange, so that both Sonar buttons
            // show what is stored now.
            sonar_refresh(order);
        }
    }

private:
    /// The order's guarantor; for a repair that names none and is not under warranty, the one
    /// whose designation is the maker's.
    static std::optional<Record> reported_guarantor(const OrderSession& order) {
        // A warranty order without a guarantor gets no substitute. The search below is left to
        // other repairs with an empty `id_garant`, and the first guarantor that matches is taken.
        // A blank maker ends it early, so it can't match a guarantor with a blank `oznacenie`.
        if (order.is_warranty() || !order.empty(zakazka::id_garant))
            return order.guarantor();
        const QString maker = order.get(zakazka::vyrobca).trimmed();
        if (maker.isEmpty())
            return {};
        for (const Record& row : order.database().select(v_garant::table)) {
            if (same_name(row.get(v_garant::oznacenie), maker))
                return row;
        }
        return {};
    }

    // The request carries the order as it stands in the buffer at the moment of the call.
    PortalAnswer call(OrderSession& order, const QStringList& arguments) const {
        return module_->servexp(order, {arguments, zakeacem_of(order), {}});
    }

    /// Only a web address is opened: a text from the portal must not start a program.
    static void open_sonar(OrderSession& order) {
        const QUrl address(order.flags.terms.sonar_url.trimmed(), QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        if (!address.isValid() || (scheme != "http" && scheme != "https") ||
            address.host().isEmpty()) {
            order.dialogs().warn("Adresa v Sonar nie je webová adresa: " +
                                     order.flags.terms.sonar_url.trimmed(),
                                 "Sonar");
            return;
        }
        // Passes on the parsed address, not the text it came from, so what is opened is what was
        // tested.
        open_order_dialog(order, "e_openurl", {address.toString()});
    }

    /// The order's attachments that are neither signed sheets nor sent already; with files for
    /// attachments, each with the content of its file.
    static Records unsent_attachments(const OrderSession& order) {
        using namespace zakazka_obr;
        Records rows = order.database().select(
            table, kluc == order.number() && signed_as.is_empty() && id_ext.is_empty());
        // With any other setting the rows go out with the content that the table holds.
        if (order[v_ndoc] != 2)
            return rows;
        for (Record& row : rows) {
            // The content from the table is replaced only when a usable file is found; otherwise
            // the row keeps its own `imgbin`.
            if (const auto content = attachment_file(order, row.get(origsub)))
                row.set(imgbin, *content);
        }
        return rows;
    }

    /// A file below the order's folder of documents. The order's number and the stored name come
    /// from outside, so only a file that lies inside that folder is read.
    static std::optional<QByteArray> attachment_file(const OrderSession& order,
                                                     const QString& stored) {
        const QString folder = order[v_dirdoc].trimmed();
        QString name = stored.trimmed();
        // Keeps what follows the last slash of either kind: "C:\scan\a.jpg" gives "a.jpg". Without
        // a slash both searches answer -1, so the cut starts at 0 and the whole name stays.
        name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
        if (folder.isEmpty() || !is_safe_name(name))
            return std::nullopt;
        try {
            // The name has been tested by now but the order's number has not, so the joined path
            // is checked as a whole against the folder.
            const QString path = path_inside(folder, order.number() + '/' + name);
            if (!file_exists(path))
                return std::nullopt;
            const QByteArray content = read_file(path);
            // A file with five bytes or fewer, blanks at its ends not counted, is treated as
            // having no content, and the stored content is sent.
            if (content.trimmed().size() > 5)
                return content;
        } catch (const Error&) {
            // A path outside the folder, or a file that cannot be read, sends the stored content.
        }
        return std::nullopt;
    }

    std::shared_ptr<PortalModule> module_;
};

// Reads one character of `qc`: 'F' turns "IQC" into "IQC-fail" and 'P' into "IQC-pass". Anything
// else, a blank included, leaves the bare name.
QString check_caption(const QString& name, QChar result) {
    return result == 'F' ? name + "-fail" : result == 'P' ? name + "-pass" : name;
}

/// What the portal button and its companions read and show for the guarantor's portal. It starts
/// from the neutral state, so that another guarantor leaves nothing of the one before.
void decorate_portal(OrderSession& order) {
    GuarantorTerms& terms = order.flags.terms;
    order.set_caption(cmdeacem, portal_caption(terms.portal));
    order.hide({cmdexplog, cmdpdt, cmdsamshist, cmdiqc, cmdoqc});
    order.set_caption(cmdexplog, "log");
    order.disable({cmdtxtgspn});
    terms.csendatt.clear();
    // Padded because `gspn` reads positions 0 and 1, which an empty or one-character value would
    // not have.
    const QString qc = order.get(zakazka::qc).leftJustified(2, ' ');
    // What the two GSPN portals share. Setting the captions anew from `qc` also removes a Sonar
    // caption that a 3C order left on `cmdiqc`; with it, `quality_check` would open an address
    // instead of asking the portal.
    const auto gspn = [&] {
        order.show({cmdexplog});
        order.enable({cmdexplog, cmdtxtgspn});
        order.set_caption(cmdtxtgspn, "Texty GSPN");
        order.show({cmdiqc, cmdoqc});
        order.set_caption(cmdiqc, check_caption("IQC", qc[0]));
        order.set_caption(cmdoqc, check_caption("OQC", qc[1]));
    };
    switch (terms.portal) {
    case Portal::IGspn:
        order.show({cmdsamshist, cmdpdt});
        order.set_caption(cmdpdt, "att");
        terms.csendatt = "I-GSPN Att";
        gspn();
        break;
    case Portal::Gspn: gspn(); break;
    case Portal::Xlift:
        order.show({cmdexplog});
        order.enable({cmdexplog});
        break;
    case Portal::Sony3C:
        order.show({cmdexplog, cmdpdt});
        order.enable({cmdexplog, cmdtxtgspn});
        order.set_caption(cmdexplog, "3C gsr");
        order.set_caption(cmdpdt, "pdt");
        terms.csendatt = "3C-Sony Att";
        order.set_caption(cmdtxtgspn, "Sonar");
        // Comes after the neutral state and the plain "Sonar" caption, since it overrides both: it
        // adds the status to that caption and shows `cmdiqc` again when the order has an address.
        sonar_refresh(order);
        break;
    // These two have no companion buttons, so the neutral state set above is final.
    case Portal::Pananet:
    case Portal::Eacem: break;
    }
}

}  // namespace

// Registers the handlers under their buttons, replacing an action already held there. The lambdas
// share ownership of one `PortalButtons`, which therefore lives as long as any of them, in copies
// of the profile too.
void add_portal_buttons(OrderProfile& profile, std::shared_ptr<PortalModule> module) {
    const auto buttons = std::make_shared<PortalButtons>(std::move(module));
    profile.actions[cmdeacem] = [buttons](OrderSession& order) { buttons->cmdeacem(order); };
    profile.actions[cmdiqc] = [buttons](OrderSession& order) {
        buttons->quality_check(order, true);
    };
    profile.actions[cmdoqc] = [buttons](OrderSession& order) {
        buttons->quality_check(order, false);
    };
    profile.actions[cmdsamshist] = [buttons](OrderSession& order) { buttons->cmdsamshist(order); };
    profile.actions[cmdpdt] = [buttons](OrderSession& order) { buttons->cmdpdt(order); };
    profile.actions[cmdexplog] = [buttons](OrderSession& order) { buttons->cmdexplog(order); };
    // Registered although it does nothing, because `press` answers false for a button without an
    // action.
    profile.actions[cmdexppr] = [](OrderSession&) {};
    profile.actions[cmdexpvy] = [buttons](OrderSession& order) { buttons->cmdexpvy(order); };
    profile.actions[cmdtxtgspn] = [buttons](OrderSession& order) { buttons->cmdtxtgspn(order); };
    // A second call would merely replace the actions, but it would append this step again and run
    // it twice, so the step is first looked for by its name. That text has to follow the function
    // if it is renamed.
    if (std::ranges::none_of(profile.on_portal,
                             [](const auto& step) { return step.name == "decorate_portal"; }))
        profile.on_portal.append(STEP(decorate_portal));
    // Works without the portal module, so this action captures nothing.
    profile.actions[cmdineinf] = [](OrderSession& order) {
        prepare_odudaje(order);
        open_order_dialog(order, "v_zak_dudaje", order.lciupravuje() ? Values{true} : Values{});
    };
}

}  // namespace ravik
