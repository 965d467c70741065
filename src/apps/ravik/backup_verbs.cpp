#include "apps/ravik/verb.h"
#include "backup/company_backup.h"
#include "backup/dos_restore.h"

#include <QFileInfo>

namespace ravik {
namespace {

std::optional<QString> password_of(const Call& call) {
    return call.arguments.has("--password-stdin") ? std::optional(call.password()) : std::nullopt;
}

QString folder_of(const Call& call, const char* operand) {
    if (call.arguments[operand].isEmpty())
        throw UsageError(QString(operand) + " is empty");
    return QFileInfo(call.arguments[operand]).absoluteFilePath();
}

bool backup(const Call& call) {
    const bool cab = call.arguments.has("--cab");
    const bool zip = call.arguments.has("--zip");
    if (cab && zip)
        throw UsageError("--cab and --zip exclude each other");
    if (!zip && call.arguments.has("--password-stdin"))
        throw UsageError("only --zip takes a password");
    if (call.arguments.has("--dos-terminal")) {
        if (cab || zip)
            throw UsageError("a DOS terminal takes plain tables");
        return export_for_dos_terminal(call.oapp.context(), folder_of(call, "TARGET"));
    }
    const Packing packing = zip ? Packing::Zip : cab ? Packing::Cab : Packing::None;
    return back_up_company(call.oapp.context(), folder_of(call, "TARGET"), packing,
                           password_of(call));
}

bool restore(const Call& call) {
    if (call.arguments.has("--dos") == call.arguments.has("SOURCE"))
        throw UsageError("give SOURCE or --dos DOS_FOLDER");
    if (call.arguments.has("--convert") && !call.arguments.has("--dos"))
        throw UsageError("--convert needs --dos");
    if (call.arguments.has("--dos")) {
        const QString folder = folder_of(call, "--dos");
        return call.arguments.has("--convert")
                   ? convert_dos_firm(call.oapp.context(), folder, print_line)
                   : restore_dos_data(call.oapp.context(), folder, print_line);
    }
    if (call.arguments.has("--dos-terminal"))
        return import_from_dos_terminal(call.oapp.context(), folder_of(call, "SOURCE"));
    return restore_company(call.oapp.context(), folder_of(call, "SOURCE"), password_of(call));
}

}  // namespace

Verbs backup_verbs() {
    return {
        {"backup", "--company FOLDER TARGET [--cab] [--zip] [--password-stdin] [--dos-terminal]",
         "Back up all tables as DBF files, plain or packed; with --dos-terminal the stock tables "
         "for a terminal of the DOS edition. With --yes it replaces an older backup.",
         backup},
        {"restore",
         "--company FOLDER [SOURCE] [--password-stdin] [--dos-terminal] [--dos DOS_FOLDER] "
         "[--convert]",
         "Replace all tables by those of a backup, or none of them; with --dos-terminal merge what "
         "a terminal of the DOS edition sent; with --dos replace them by the data of the DOS "
         "edition, and with --convert also build their documents. It needs --yes.",
         restore},
    };
}

}  // namespace ravik
