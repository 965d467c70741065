/*
 * Chooses what the two controls of a receipt line call, from the line's fields and the code kind:
 * argument lists for the parts portal, or the code picker to open. Nothing is called or changed
 * here; an empty answer means that the action does not apply.
 */
#include "servis/partreg.h"

namespace ravik {

std::optional<QStringList> partreg_reg(const ReceiptLine& line) {
    if (line.rez1.trimmed().isEmpty())
        return std::nullopt;
    if (!line.lreg)
        return QStringList{parts_portal, "registerPartConsumption"};
    // A registered part can be withdrawn only while rozvoz is blank; once it is filled, there is
    // no call to make.
    if (line.rozvoz.trimmed().isEmpty())
        return QStringList{parts_portal, "registerPartConsumption", "REM"};
    return std::nullopt;
}

std::optional<QStringList> partreg_rma(const ReceiptLine& line) {
    if (!line.lreg)
        return std::nullopt;
    return QStringList{parts_portal, "ReturnRegistrationWebService"};
}

std::optional<CodePicker> irisst_picker(const QString& cco, const ReceiptLine& line,
                                        bool lkontiris) {
    // "IRA" gives the set "A"; "IRIS" has four characters and gives a blank.
    if (cco.startsWith("IR")) {
        // A kind of three characters names the set by its third; "IRIS" is the set itself.
        const QString set = cco.size() == 3 ? cco.mid(2, 1) : QString(" ");
        return CodePicker{"v_iris", {QString(), lkontiris, set}, set};
    }
    struct Kind {
        const char* cco;
        const char* form;
        const char* extra;  ///< After the line's code; null: the picker is handed nothing.
    };
    static const Kind kinds[] = {
        {"TECH", "v_idtech", nullptr},  {"SEB", "v_sebzavady", nullptr},
        {"MCL", "v_mczavady", nullptr}, {"ETA", "v_etazavady", ""},
        {"DLI", "v_dapzavady", "DL"},
    };
    for (const Kind& kind : kinds) {
        if (cco != kind.cco)
            continue;
        // For DLI the arguments are the line's ir_sym and then "DL"; for TECH the list stays empty
        // and the answer does not go into ir_sym.
        CodePicker picker{kind.form, {}, {}, kind.extra != nullptr};
        if (kind.extra) {
            picker.arguments.push_back(line.ir_sym);
            if (*kind.extra)
                picker.arguments.push_back(QString(kind.extra));
        }
        return picker;
    }
    return std::nullopt;
}

}  // namespace ravik
