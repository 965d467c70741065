// The road of a save. What is checked, stored and done afterwards is the profile's.

#include "forms/order_session.h"
#include "frame/error_handling.h"

namespace ravik {

bool OrderSession::uloz() {
    if (!RecordForm::uloz())
        return false;
    // Taken out and emptied, so that flags of this save cannot reach the next one.
    const EditFlags saved = std::exchange(saved_flags_, {});
    // Guarded one by one, so a failed print does not keep the later steps from running.
    for (const auto& step : profile_.after_commit)
        guarded(context(), [&] { step.run(*this, saved); });
    changed();
    return true;
}

bool OrderSession::ready_to_save() {
    // Stops at the first gate that refuses, so later gates ask nothing.
    return std::ranges::all_of(profile_.gates, [&](const auto& gate) { return gate.run(*this); });
}

void OrderSession::ulozinakcia() {
    run(lcipridaj ? profile_.storing_new : profile_.storing_changed);
    run(profile_.storing_any);
}

bool OrderSession::store() {
    Data::Save save;
    try {
        run(profile_.before_storing);
        // Outside the transaction but inside the `try`: an error here is reported like a failed
        // write.
        Transaction saving{context().workspace};
        ulozinakcia();
        save = DATA.store(calias);
        saving.commit();
    } catch (const Error& error) {
        DATA.report(error, "Zápisom údajov by sa narušila jedinečnosť údajov v tabuľke !\r\r"
                           "Skúste uložiť znovu...");
        if (lcipridaj)
            put(zakazka::zakazka, {});  // The next attempt draws a fresh number.
        refresh();
        return false;
    }
    // Copied only after the commit; a failed save leaves nothing for the later steps.
    saved_flags_ = flags;
    DATA.finish(save);
    return true;
}

}  // namespace ravik
