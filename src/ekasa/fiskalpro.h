#pragma once

#include "ekasa/fisk_zariadenie.h"
#include "ekasa/register_operations.h"

#include <QDate>
#include <QJsonObject>
#include <map>
#include <optional>
#include <tuple>

namespace ravik {

class TcpLink;

/// `fiskalpro`: a FiskalPro register on the local network. Each command is one text line in a
/// frame of its own; a receipt is a batch of such lines. A command whose reply is read closes the
/// connection afterwards, the lines that go without a reply leave it open for the next one. The
/// same driver writes the register's PLU files and talks to the maker's cloud service.
class Fiskalpro : public FiskZariadenie {
public:
    explicit Fiskalpro(FiskInputs inputs);
    ~Fiskalpro() override;

    bool test_pripojenia(bool report = true) override {
        return operation([&] { return winsock_pripoj(report); });
    }
    bool tlacfis(bool reprint = false) override;
    bool uhrada_fa(const QString& popis, const Decimal& suma, const QString& typ = "H") override;
    bool vklad(const Decimal& suma, const QString& popis = {}) override;
    bool vyber(const Decimal& suma, const QString& popis = {}) override;
    bool x_duzaver() override;
    bool z_duzaver() override;
    bool kopia_doklad() override;
    bool otvor_zasuvku(const QString& zasuvka = {}) override;
    bool getstate(Ekasa& ekasa) override;
    bool x_datastate() override;

    // The link and the batch.
    /// Opens the link; with `test`, tells whether the register is connected and closes it.
    bool winsock_pripoj(bool test = false);
    /// Sends one command and, unless it goes without a reply, reads and judges the reply.
    bool winsock_send(const QString& lc_text);
    bool winsock_read();
    /// Sends `txtbatch` line by line, and stops at the first line that fails.
    bool send_to_fispro();
    /// The check byte of a command text.
    static char lrc(const QByteArray& text);
    /// The whole frame of one command.
    QByteArray frame(const QString& text) const;
    void getuniqnumber();
    /// Nothing is fetched or run: false, after saying so.
    bool installocx();
    void nastav_kasu() {}

    // Further operations of the register.
    bool x_iuzaver(const QDate& dzac_ob, const QDate& dkon_ob);

    // The PLU files.
    /// Writes `plu_z1.csv` ... `plu_z10.csv` from `euro_te` into the register row's folder.
    void offline_plu();
    /// The promotional price with VAT valid today, 0 when there is none.
    Decimal zistiakccenu(const QString& lcsklcis) const;
    /// `euro_te` from the stock cards of the register's warehouse.
    void fill_euro_te();

    // The cloud service.
    bool api_gettoken(bool citest = false);
    bool api_communication(const QString& lcaddress);
    bool api_sendplu();
    bool api_getsales();
    bool api_getsaleitems(qint64 lnid);

    // Readers of the register's replies, which are outside bytes: a field that does not read
    // throws `BadValue` naming it.
    /// The receipt's number, OKP and UID from the reply to "FTDOCINFO"; nothing for another form.
    static std::optional<ReceiptResults> read_document_info(const QByteArray& reply);
    /// The state of the eKasa from the reply to "FTEKASASTATE".
    static void read_state(const QByteArray& reply, Ekasa& ekasa);
    /// The fields of a reply to "FRMONEY…" or "FTGETLASTZDATA".
    static QStringList read_figures(const QByteArray& reply);
    /// The amount in the field at `place` (from 1) of the reply to `command`; 0 when empty.
    static Decimal read_figure(const QStringList& fields, int place, const QString& command);

    /// What the register's window offers for this device.
    static RegisterOperations operations();

    QString fispro_tcp;
    int fispro_tcpport = 6090;
    int winsock_stav = 0;
    int winsock_maxreadtime = 100;  ///< Seconds.
    bool lfiscalized = false;
    int senditems = 0;
    QString txtbatch;
    QString fispro_request, fispro_response;
    int lnvysl = 0;
    QByteArray fullresponse;
    bool ltermnoclear = false;
    QString uniqnumber;
    bool lnoinit = false;

    bool payuse = false;
    QString polia_tl = "D";
    bool llenzasuvka = true;
    bool lkarta = false;
    QString email;
    QString id_dl;
    Decimal x_cvklad, x_cvyber;
    QString x_lastzreport;

    int cenuroven = 1;
    bool lposliskup = false;
    int stav_percenta = 0;
    int articles_sent = 0;  ///< The articles that the cloud took at the last upload.
    QString sklad;
    std::vector<PluCard> euro_te;

    QString api_url, api_loginname, api_loginpass;
    QString api_auth_token, api_auth_expire;
    QString cpoleparuj;
    QDate dsalesfrom, dsalesto;
    QString jsonmessage;
    QByteArray lcjsonstr, lcresp;
    int lcstat = 0;

    /// A row of `apiitems`: one sold item of a document of the cloud service.
    struct ApiItem {
        qint64 doc_id = 0;
        QString doc_uid, docnumber;
        int doctype = 0;
        QString shop_id, pos_id, uid, created;
        qint64 plu = 0;
        QString article, ean, nazov;
        Decimal dan, mnozstvo, cenasdph, celkomsdph;
        QDate datum;
    };
    std::vector<ApiItem> apiitems;
    /// The items of a document of the cloud's answer to "GetDocument".
    static std::vector<ApiItem> read_document_items(const QJsonObject& document);
    /// The day that the cloud's document was made; invalid when it does not say.
    static QDate document_day(const QJsonObject& document);
    std::vector<PluSale> akt_eute;

private:
    // The steps of `api_getsales`.
    /// The cloud's documents of sales in the period; nothing, after saying why, without a list.
    std::optional<std::vector<qint64>> listed_sales();
    /// What was sold of a PLU at a point of sale on a day.
    struct PluSum {
        QString article;
        Decimal mnozstvo, trzba;
    };
    /// The items summed per day, point of sale and PLU, in that order.
    static std::map<std::tuple<QDate, QString, qint64>, PluSum>
    sales_by_day(const std::vector<ApiItem>& items);
    /// The sums of the PLUs that a stock card pairs with, into `akt_eute`.
    void pair_sales(const std::map<std::tuple<QDate, QString, qint64>, PluSum>& sumden);
    /// The receipt's batch is sent; the rest of `tlacfis` and `uhrada_fa`.
    bool finish_document(bool terminal);
    // The steps of a sale's batch.
    /// The batch's opening lines, up to the first separator.
    QStringList sale_opening() const;
    /// The device's VAT level of a line: by its level when it has one, else by its rate.
    QString vat_code(const ReceiptLine& line) const;
    /// The stock number and the customs code, as `polia_tl` asks.
    QString line_extra(const ReceiptLine& line) const;
    void add_sale_line(QStringList& lines, const ReceiptLine& line) const;
    /// The document's discount, total and payments; true when the card goes through the terminal.
    bool add_sale_payments(QStringList& lines);
    bool terminal_wait();
    /// The receipt number, OKP and UID from the reply to "FTDOCINFO".
    void receipt_data();
    /// True with empty results, after a warning: the register closed the document but its data
    /// could not be read.
    bool registered_without_data();
    void start_document();
    bool send_batch(const QStringList& lines);
    void log(const char* name, const QByteArray& content) const;
    void open_progress(const QString& text);
    void release_progress();
    void close_link();
    /// Waits for the first byte and then for the rest; empty on a time-out, a hang-up or a reply
    /// longer than a frame can be.
    QByteArray collect_reply();
    /// Tells that the last command got no reply, and what that means for its document.
    void tell_lost_reply();
    /// The VAT code of an article, empty for a rate that has none.
    QString article_vat(const Decimal& dan) const;
    Decimal article_price(const PluCard& card) const;
    int article_group(const PluCard& card) const;
    int article_unit(const PluCard& card) const;
    /// The items of `euro_te` by `cpoleparuj`, each with its PLU.
    std::vector<std::pair<QString, const PluCard*>> paired_cards() const;
    /// Tells which items had a rate without a VAT code.
    void tell_left_out(const QStringList& items, const QString& title) const;
    /// The PLU file's line of an article.
    QString plu_line(const PluCard& item, const QString& vat, bool netto) const;
    /// Tells each loss of a PLU export, or that the last file was written.
    void tell_plu_files(const QStringList& stale, const QStringList& failed, std::size_t beyond,
                        const QString& last) const;

    std::unique_ptr<TcpLink> link_;
    std::optional<Progress::State> outer_progress_;
    bool document_closed_ = false;  ///< "FTCLOSE" was answered OK.
    bool replied_ = false;          ///< The last command got a reply at all.
};

}  // namespace ravik
