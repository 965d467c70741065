#include "backup/company_backup.h"

#include "backup/marker.h"
#include "backup/zalohy.h"
#include "frame/app_facts.h"
#include "frame/error_handling.h"
#include "frame/messages.h"
#include "frame/startapp.h"
#include "platform/os/files.h"
#include "platform/store/locks.h"

namespace ravik {
namespace {

void take_everything(Zalohy& engine, const QString& folder,
                     const std::optional<QString>& password) {
    engine.cadrzaloha = folder;
    engine.ctypapl = "E";
    engine.luzivatelia = engine.lobrazky = engine.lzalohaini = true;
    engine.cpasszip = password.value_or(engine.cpasszip);
}

/// The staged tables are as large as the company, and not encrypted.
void clear_away(const Context& context, const QString& working_folder) {
    quietly(context.oapp, [&] {
        const NamedLock unless_in_use(context.oapp.folder_database(), "zalohy", {});
        remove_folder(working_folder);
    });
}

}  // namespace

bool back_up_company(const Context& context, const QString& folder, Packing packing,
                     const std::optional<QString>& password) {
    const auto is_in_the_way = [](const QString& file) {
        return !fits_mask(QFileInfo(file).fileName(), "*.tmp*");
    };
    if (std::ranges::any_of(list_files(folder), is_in_the_way) &&
        !find_path(folder, Marker::file_name)) {
        rvmessagebox(
            context,
            QString("Adresár %1 obsahuje súbory, ktoré nie sú zálohou. Zvoľte prázdny adresár.")
                .arg(folder),
            Icon::Stop, "Kontrola adresára");
        return false;
    }
    Zalohy engine(context);
    take_everything(engine, folder, password);
    engine.lcipak = packing != Packing::None;
    engine.lzip = packing == Packing::Zip;
    const bool done = engine.zalohadat();
    clear_away(context, engine.cadrzdroj);
    return done;
}

bool restore_company(const Context& context, const QString& folder,
                     const std::optional<QString>& password) {
    if (context.oapp.cpristup < administrator_level) {
        rvmessagebox(context, "Údaje smie obnoviť len správca.", Icon::Stop,
                     "Obnova údajov zo zálohy");
        return false;
    }
    Zalohy engine(context);
    take_everything(engine, folder, password);
    const bool done = engine.obnovadat();
    clear_away(context, engine.cadrrozpak);
    return done;
}

QString backup_folder_in(const Context& context, const QString& chosen) {
    return resolve_path(chosen, "RAVIKZAL/" + context.oapp.caktfirma);
}

QString restore_folder_in(const Context& context, const QString& chosen) {
    return find_path(chosen, Marker::file_name) ? chosen : backup_folder_in(context, chosen);
}

}  // namespace ravik
