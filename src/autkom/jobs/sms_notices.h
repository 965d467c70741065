#pragma once

#include "autkom/channels/sms.h"
#include "frame/context.h"

namespace ravik {

/// The notice that a repaired device waits, and the SMS queue, through one SMS sender.
class SmsNotices {
public:
    SmsNotices(const Context& context, Sms& sender) : context_(context), sender_(sender) {}

    QString cpredloha;  ///< The template of a notice.
    // What the template's placeholders read: the order's number, its device's type and maker,
    // and the price to pay.
    QString czakazka;
    QString ctyp;
    QString cvyrobca;
    Decimal ncena;
    QString cgensklcis;  ///< The stock card of the notice's fee; empty: none.
    Decimal ngencena;    ///< The fee added to the final price.
    Decimal ngencbd;     ///< The unit price of the fee line.
    QString cgendruh = "Oznam SMS správou";

    /// Fills the sender's text from the template.
    void generujtext();
    /// Tells every customer whose finished repair waits. False when a message did not go; the
    /// batch stops there. `found` tells whether there were orders to tell of.
    bool senddavka(bool& found);
    /// Sends the queued messages. False when one did not go; the queue stops there.
    bool sendbatch(bool& found);
    /// One notice for `order`, for a person at the desk: it says how it went, and changes no
    /// order. The caller sets `ncena`.
    bool sendjedno(const Row& order);

private:
    void name_log();
    void log(const QString& text);
    /// The order of that number moves from finished to notified.
    void mark_notified(const QString& number, bool with_fee);
    void read_fee();
    void read_template();

    Context context_;
    Sms& sender_;
    QString log_path_;
};

}  // namespace ravik
