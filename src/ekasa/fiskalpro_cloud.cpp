// The FiskalPro cloud service: sign-in, the upload of the articles and the readout of the sales.
// Neither the password nor the token is ever written to a log.

#include "ekasa/fiskalpro.h"
#include "frame/opendbf.h"
#include "frame/startapp.h"
#include "platform/core/device_reply.h"
#include "platform/core/error.h"
#include "platform/net/http.h"
#include "platform/os/files.h"
#include "schema/cash_registers.h"
#include "schema/environment.h"
#include "schema/stock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <map>

namespace ravik {
namespace {

// Signs in to the cloud over HTTPS, uploads the articles and reads sold items back as sums per
// PLU. Requests other than the sign-in go through `api_communication`, which obtains a token when
// needed and leaves the answer in `lcresp` and `lcstat`; callers must read both before the next
// request overwrites them. The upload turns `euro_te` into one JSON body in `lcjsonstr`. The
// readout lists the documents of a period, gathers their items in `apiitems`, sums them and pairs
// the sums with stock cards into `akt_eute`. An empty `api_auth_token` after a failed request
// means that the user has already been told.
constexpr auto title_api = "Komunikácia FiskalPro API";
constexpr auto no_connection = "Problém s pripojením API, komunikácia sa neuskutoční...";
const QByteArrayList json_headers{"Content-Type: Application/Json", "Accept: Application/Json"};

/// A JSON string, escaped as the standard asks.
QString json_string(const QString& text) {
    // Qt's JSON document holds an array or an object, not a bare string, so the text is wrapped in
    // a one-element array and the two brackets are cut off again: `["a\"b"]` becomes `"a\"b"`,
    // quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

/// Whether a card's number begins with a number above zero. A number with more digits than any
/// amount holds is still one above zero: it is the card's to pair, not an error of the upload.
bool begins_positive(const QString& number) {
    // The value is read only to test its sign. When it is too long to read, the text decides: a
    // leading minus means not positive, anything else counts as positive.
    try {
        return Decimal::leading(number) > Decimal();
    } catch (const BadValue&) {
        return !number.trimmed().startsWith(u'-');
    }
}

/// Whether a card's number is the PLU `plu`. A number longer than any amount is no PLU the cloud
/// sold: the card pairs with none rather than ending the readout of every other one.
bool is_plu(const QString& number, qint64 plu) {
    // The comparison is between numbers, not texts, and a text that does not parse as a number
    // matches no PLU.
    try {
        const std::optional<Decimal> read = Decimal::parse(number.trimmed());
        return read && *read == Decimal(plu);
    } catch (const BadValue&) {
        return false;
    }
}

/// A JSON object whose members keep the order in which they are given.
QString json_object(const std::vector<std::pair<const char*, QString>>& members) {
    // The names are quoted here but the values are inserted as they come, so a caller must pass
    // finished JSON: `json_string(...)` for a text, bare digits for a number. `{"listId", "0"}`
    // gives `"listId":0`. QJsonObject would not do here, as it sorts its keys.
    QStringList parts;
    for (const auto& [name, value] : members)
        parts << json_string(name) + ":" + value;
    return "{" + parts.join(',') + "}";
}

QString boolean(bool value) {
    return value ? "true" : "false";
}

QString stamp(const QDate& day, const QTime& time) {
    return day.toString("yyyy-MM-dd") + " " + time.toString("hh:mm:ss");
}

/// The name of the reply file of a request's path.
QString reply_file(QString path) {
    // `Documents/v1.0/GetDocument?documentId=17` becomes
    // `Documents_v1.0_GetDocument_documentId_17.txt`. Dots and percent signs stay as they are.
    for (const QChar c : {u'/', u'?', u'=', u'&', u':', u' '})
        path.replace(c, u'_');
    return path + ".txt";
}

QJsonObject parsed(const QByteArray& reply) {
    // A reply that is no JSON object gives an empty object, whose members read as empty text, 0 or
    // an empty array. A caller that must tell a broken reply from an empty one has to check that
    // separately, as `listed_sales` does.
    return QJsonDocument::fromJson(reply).object();
}

/// What the cloud said when it refused `what` with `status`; ours where it said nothing.
QString refusal(const QByteArray& reply, const QString& what, int status) {
    const QString message = parsed(reply)["message"].toString().trimmed();
    return message.isEmpty() ? QString("Cloud FiskalPro odmietol %1 (%2).").arg(what).arg(status)
                             : message;
}

}  // namespace

// A login name set on the object takes precedence, together with its own password; otherwise both
// come from the register's row. With `citest` the result tells whether a token was obtained.
// Without it the result is true even after a failed sign-in, so the caller must look at
// `api_auth_token`.
bool Fiskalpro::api_gettoken(bool citest) {
    QString name = api_loginname.trimmed();
    QString password = api_loginpass.trimmed();
    if (name.isEmpty()) {
        name = inputs().kasa.get(s_kasy::username).trimmed();
        try {
            // A password that cannot be unsealed becomes empty, and the sign-in goes on with it,
            // so the cloud's refusal is what the user gets to see.
            password = context().oapp.unseal(inputs().kasa.get(s_kasy::password)).trimmed();
        } catch (const Error&) {
            password.clear();
        }
    }
    // Cleared before the attempt, so that every way of failing below leaves an empty token and not
    // the one from an earlier sign-in.
    api_auth_token.clear();
    api_auth_expire.clear();
    // The password goes to nothing but an address that proves who it is.
    const bool secure = api_url.startsWith("https://", Qt::CaseInsensitive);
    // There is no return here: the request is skipped, and a connection test still goes on to
    // report its own result below.
    if (!secure)
        dialogs().stop("Adresa cloudu FiskalPro (api_url) musí začínať https://, prihlásenie sa "
                       "neuskutoční.",
                       title_api);
    const QString body =
        json_object({{"userName", json_string(name)}, {"password", json_string(password)}});
    if (secure) {
        try {
            const Notice notice(dialogs(), "Prihlasovanie do cloudu FiskalPro...");
            const HttpResponse reply =
                http_request("POST", (api_url + "/Account/v1.0/Authenticate").toUtf8(),
                             json_headers, body.toUtf8());
            const QJsonObject answer = parsed(reply.body);
            if (reply.status == 200) {
                api_auth_token = answer["token"].toString();
                api_auth_expire = answer["expires"].toString();
            } else {
                dialogs().show({refusal(reply.body, "prihlásenie", reply.status)});
            }
        } catch (const NetError&) {  // No reply: no token, and the caller tells it.
        }
    }
    if (citest) {
        if (!api_auth_token.isEmpty())
            dialogs().inform("Komunikácia s API je v poriadku...", "Test pripojenia");
        else
            dialogs().stop("Nepodarilo sa pripojiť na API FiskalPro...", "Test pripojenia");
        return !api_auth_token.isEmpty();
    }
    return true;
}

// True means that some HTTP reply came, whatever its status; the caller judges `lcstat`. False
// means either no token, which is told here, or no reply, which is left to the caller to tell. The
// caller separates the two by whether `api_auth_token` is empty.
bool Fiskalpro::api_communication(const QString& lcaddress) {
    const QDateTime expires = QDateTime::fromString(api_auth_expire, Qt::ISODate);
    const DateTime now = context().clock.now();
    // An expiry that does not read as an ISO date counts as expired. A token that came with such
    // an expiry still serves the current request, but the next one signs in again.
    if (api_auth_token.isEmpty() || !expires.isValid() ||
        expires <= QDateTime(now.date(), now.time(), expires.timeSpec())) {
        api_auth_token.clear();
        api_gettoken();
    }
    if (api_auth_token.isEmpty()) {
        dialogs().stop(no_connection, title_api);
        return false;
    }
    // The method follows from the path, and the match is case-sensitive: `Getlist` and
    // `GetDocument` go as GET without a body, `CreateOrUpdate` as POST with `lcjsonstr`. A new
    // path that contains "Get" would have its body dropped.
    const bool get = lcaddress.contains("Get");
    if (!get) {
        log("FisProreq.txt", lcjsonstr);
        log("FisProbreq.txt", QJsonDocument::fromJson(lcjsonstr).toJson(QJsonDocument::Indented));
    }
    QByteArrayList headers = json_headers;
    headers.prepend("Authorization: Bearer " + api_auth_token.toUtf8());
    // Preset before the request, so that a lost connection leaves an empty reply with status 500
    // instead of the previous request's answer.
    lcresp.clear();
    lcstat = 500;
    try {
        const Notice notice(dialogs(), "Komunikácia s portálom FiskalPro...");
        const HttpResponse reply =
            http_request(get ? "GET" : "POST", (api_url + "/" + lcaddress).toUtf8(), headers,
                         get ? QByteArray() : lcjsonstr);
        lcresp = reply.body;
        lcstat = reply.status;
    } catch (const NetError&) {
        return false;
    }
    log(reply_file(lcaddress).toUtf8().constData(), lcresp);
    return true;
}

// The result points into `euro_te`, so that vector must not be changed while the pairs are in use.
// Cards with the same PLU are all kept.
std::vector<std::pair<QString, const PluCard*>> Fiskalpro::paired_cards() const {
    std::vector<std::pair<QString, const PluCard*>> cards;
    for (const PluCard& card : euro_te) {
        // "O" pairs by `objcis` and needs a number above zero, "E" pairs by `jkpov` and needs a
        // text that is not empty. Any other setting takes `skl_cislo` without a check.
        const QString plu = cpoleparuj == "O"   ? card.objcis.trimmed()
                            : cpoleparuj == "E" ? card.jkpov.trimmed()
                                                : card.skl_cislo.trimmed();
        if (cpoleparuj == "O" && !begins_positive(plu))
            continue;
        if (cpoleparuj == "E" && plu.isEmpty())
            continue;
        cards.emplace_back(plu, &card);
    }
    // The order is that of texts, so "10" comes before "9". Being stable, the sort keeps cards
    // with equal PLUs in the order of `euro_te`.
    std::ranges::stable_sort(cards, {}, [](const auto& pair) { return pair.first; });
    return cards;
}

// Uploads `euro_te` as it stands, so it must be filled beforehand. The articles go in a single
// request, and a card whose VAT rate has no code is left out and told without stopping the rest.
bool Fiskalpro::api_sendplu() {
    return operation([&]() -> bool {
        stav_percenta = 0;
        articles_sent = 0;
        QStringList articles, left_out;
        bool netto = true;
        for (const auto& [plu, card] : paired_cards()) {
            // Counted before the VAT check, so cards that are left out count here too, whereas
            // `articles_sent` covers just those in the request.
            ++stav_percenta;
            const QString vat = article_vat(card->dan);
            if (vat.isEmpty()) {
                left_out << card->skl_cislo.trimmed() + " " + card->druh.trimmed();
                continue;
            }
            if (!card->nepouzivat)
                netto = !card->o_plu;
            // The values are JSON fragments, which is why numbers and booleans stand unquoted
            // while texts go through `json_string`. The members are sent in the order written
            // here.
            std::vector<std::pair<const char*, QString>> members{
                {"article", json_string(plu)},
                {"ean", json_string(card->jkpov)},
                {"shortArticle", "0"},
                {"name", json_string(card->druh)},
                {"shortName", json_string(card->druh.left(21).trimmed())},
                {"typeNumber", "0"},
                {"typeName", json_string({})},
                {"groupNumber", QString::number(article_group(*card))},
                {"groupName", json_string("Skupina")},
                {"priceInclVat", article_price(*card).text(2)},
                {"netto", boolean(netto)},
                {"measureUnitId", QString::number(article_unit(*card))},
                {"vatId", vat},
                {"hotKey", "0"},
                {"packageQuantity", "0"},
                {"catalogue", "true"},
                {"catalogueOrder", "0"},
                {"active", boolean(!card->nepouzivat)},
                {"exciseTaxEnabled", "true"},
                {"exciseTaxRate", "0"},
                {"exciseTaxCoefficient", "0"},
                {"exciseTaxWeight", "0"}};
            static const char* const texts[] = {"text1", "text2", "text3", "text4", "text5",
                                                "text6", "text7", "text8", "text9", "text10"};
            for (const char* text : texts)
                members.emplace_back(text, json_string({}));
            // Appended after the ten text members to keep the sending order. `pairedArticles` is a
            // list of one element, which is an empty text when the card has no `pripoj`.
            members.insert(members.end(),
                           {{"description", json_string({})},
                            {"textLong1", json_string(card->druh)},
                            {"externalUId", json_string(card->skl_cislo)},
                            {"printOrderEnabled", "true"},
                            {"pairedArticles", "[" + json_string(card->pripoj.trimmed()) + "]"},
                            {"serialNumberEnabled", "false"},
                            {"serialNumberMask", json_string({})},
                            {"pheValue", "0"}});
            articles << json_object(members);
        }
        tell_left_out(left_out, title_api);
        // `api_communication` posts whatever `lcjsonstr` holds, so it has to be set before the
        // call.
        lcjsonstr =
            json_object({{"listId", "0"}, {"articles", "[" + articles.join(',') + "]"}}).toUtf8();
        log("plu_a8.txt", lcjsonstr);
        if (!api_communication("Articles/v1.0/CreateOrUpdate")) {
            if (!api_auth_token.isEmpty())  // Signed in, yet no reply came.
                dialogs().stop(no_connection, title_api);
            return false;
        }
        if (lcstat != 200) {
            dialogs().stop(refusal(lcresp, "položky", lcstat), title_api);
            return false;
        }
        // Reached only after status 200; on every failure the count stays at the 0 set at the
        // start.
        articles_sent = static_cast<int>(articles.size());
        return true;
    });
}

// Appends the items of one document to `apiitems`, which the caller has to clear first. A document
// outside the period, or without a readable day, adds nothing and still counts as success; false
// marks the readout as incomplete.
bool Fiskalpro::api_getsaleitems(qint64 lnid) {
    if (!api_communication("Documents/v1.0/GetDocument?documentId=" + QString::number(lnid)))
        return false;
    const QJsonObject answer = parsed(lcresp);
    if (lcstat != 200) {
        dialogs().stop(refusal(lcresp, QString("doklad %1").arg(lnid), lcstat), title_api);
        return false;
    }
    // Nothing is shown for this case; `api_getsales` tells once, at the end, that documents are
    // missing.
    if (answer["message"].toString() != "OK")
        return false;
    const QJsonObject document = answer["document"].toObject();
    const QDate day = document_day(document);
    // Only the sales of the period asked for.
    if (!day.isValid() || day < dsalesfrom || day > dsalesto)
        return true;
    // A document whose items do not read is told and missing; the readout says it is incomplete.
    return operation([&] {
        // The whole document is read before the first item is appended, so one that throws midway
        // leaves none of its items in `apiitems`.
        for (ApiItem& item : read_document_items(document))
            apiitems.push_back(std::move(item));
        return true;
    });
}

QDate Fiskalpro::document_day(const QJsonObject& document) {
    // Just the ten characters of the date are read, so the time and a zone suffix cannot move a
    // document to another day.
    return QDate::fromString(document["createdDate"].toString().left(10), "yyyy-MM-dd");
}

std::vector<Fiskalpro::ApiItem> Fiskalpro::read_document_items(const QJsonObject& document) {
    const QString created = document["createdDate"].toString();
    const QDate day = document_day(document);
    const auto text = [](const QJsonValue& value) {
        // The cloud's identifiers are accepted as text or as a number. A number is written without
        // decimals or an exponent, and a missing value becomes "0".
        return value.isString() ? value.toString() : QString::number(value.toDouble(), 'f', 0);
    };
    // Every amount of the cloud's answer goes through the reader of device replies, so a figure
    // that no sale can have is refused by name rather than overflowing a sum.
    const auto number = [](const QJsonValue& value, const char* field, int decimals) {
        // A JSON number is first written with a fixed count of decimals, so a quantity of 1.5
        // becomes "1.500" and a missing amount becomes zero.
        const QString shown =
            value.isString() ? value.toString() : QString::number(value.toDouble(), 'f', decimals);
        // An empty text counts as zero; other texts have to pass `reply_number`.
        if (value.isString() && shown.trimmed().isEmpty())
            return Decimal();
        return reply_number(shown, field).rounded(decimals);
    };
    std::vector<ApiItem> items;
    for (const QJsonValue& value : document["items"].toArray()) {
        const QJsonObject item = value.toObject();
        // The document's own fields are repeated on each of its items. `plu` comes from the item's
        // `id`, not from `article`, and it is what the sums and the pairing with cards go by.
        // Texts longer than their limit are cut, not refused.
        items.push_back({.doc_id = document["id"].toInteger(),
                         .doc_uid = document["uId"].toString().left(40),
                         .docnumber = text(document["documentNumber"]).left(5),
                         .doctype = document["documentType"].toInt(),
                         .shop_id = text(document["shopId"]).left(5),
                         .pos_id = text(document["posId"]).left(5),
                         .uid = document["eet2"].toString().left(40),
                         .created = created.left(20),
                         .plu = item["id"].toInteger(),
                         .article = text(item["article"]).left(20),
                         .ean = text(item["ean"]).left(20),
                         .nazov = item["name"].toString().left(40),
                         .dan = number(item["vatRate"], "vatRate", 0),
                         .mnozstvo = number(item["quantity"], "quantity", 3),
                         .cenasdph = number(item["priceInclVat"], "priceInclVat", 2),
                         .celkomsdph = number(item["priceTotalInclVat"], "priceTotalInclVat", 2),
                         .datum = day});
    }
    return items;
}

bool Fiskalpro::api_getsales() {
    return operation([&]() -> bool {
        akt_eute.clear();
        apiitems.clear();
        const std::optional<std::vector<qint64>> wanted = listed_sales();
        if (!wanted)
            return false;
        bool whole = true;
        // The call stands before `&& whole` on purpose: the other way round, the first failure
        // would short-circuit and the remaining documents would not be fetched.
        for (const qint64 id : *wanted)
            whole = api_getsaleitems(id) && whole;
        if (!whole)
            dialogs().stop(
                "Niektoré doklady sa z cloudu FiskalPro nepodarilo načítať, predaj podľa PLU "
                "je neúplný.",
                title_api);
        // What was read is summed and paired even when documents are missing; the result then says
        // false although `akt_eute` is filled.
        pair_sales(sales_by_day(apiitems));
        return whole;
    });
}

std::optional<std::vector<qint64>> Fiskalpro::listed_sales() {
    const DateTime now = context().clock.now();
    const QString from = stamp(dsalesfrom, QTime(0, 0));
    // The last second of the day, so that `dsalesto` itself belongs to the period.
    const QString to = stamp(dsalesto, QTime(23, 59, 59));
    jsonmessage = json_object({{"timeStamp", json_string(stamp(now.date(), now.time()))},
                               {"dateFrom", json_string(from)},
                               {"dateTo", json_string(to)}});
    // The stamps contain a space and colons, which must be encoded to stand in a query: they
    // become %20 and %3A.
    const auto query = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    const QString list =
        "Documents/v1.0/Getlist?timeStamp=" + query(stamp(now.date(), now.time())) +
        "&dateFrom=" + query(from) + "&dateTo=" + query(to);
    if (!api_communication(list)) {
        if (!api_auth_token.isEmpty())
            dialogs().stop(no_connection, title_api);
        return std::nullopt;
    }
    const QJsonObject answer = parsed(lcresp);
    if (lcstat != 200) {
        dialogs().stop(refusal(lcresp, "zoznam dokladov", lcstat), title_api);
        return std::nullopt;
    }
    // A list that cannot be read is no list of no sales.
    if (!QJsonDocument::fromJson(lcresp).isObject()) {
        dialogs().stop("Cloud FiskalPro poslal zoznam dokladov v nečitateľnom tvare, predaj sa "
                       "nenačítal.",
                       title_api);
        return std::nullopt;
    }
    // The loop is bounded by both the stated count and the real length: a count of 50 with 20
    // documents reads 20, and a missing count reads none.
    const int count = answer["count"].toInt();
    const QJsonArray documents = answer["documents"].toArray();
    std::vector<qint64> wanted;
    for (int i = 0; i < count && i < documents.size(); ++i) {
        const QJsonObject document = documents[i].toObject();
        const int type = document["documentType"].toInt();
        // Types 0 and 1 are skipped. A document without a type reads as 0 and is skipped as well.
        if (type != 0 && type != 1)
            wanted.push_back(document["id"].toInteger());
    }
    return wanted;
}

// Each sum adds at most one row, and a PLU without a matching card adds none. The day and the
// point of sale are not carried over, so a PLU sold on two days gives two rows.
void Fiskalpro::pair_sales(const std::map<std::tuple<QDate, QString, qint64>, PluSum>& sumden) {
    if (sumden.empty() || !table_exists(context(), druh_skl::table))
        return;
    const Records cards =
        database_of(context(), druh_skl::table).select(druh_skl::table, {}, "skl_cislo");
    for (const auto& [key, sum] : sumden) {
        const qint64 plu = std::get<2>(key);
        for (const Record& card : cards) {
            const QString number = cpoleparuj == "O"   ? card.get(druh_skl::objcis)
                                   : cpoleparuj == "E" ? card.get(druh_skl::jkpov)
                                                       : card.get(druh_skl::skl_cislo);
            if (!is_plu(number, plu))
                continue;
            akt_eute.push_back({.skl_cislo = card.get(druh_skl::skl_cislo),
                                .plu = QString::number(plu).left(6),
                                .nazov = card.get(druh_skl::druh).left(24),
                                .trzba = sum.trzba,
                                .mnozstvo = sum.mnozstvo});
            // The first matching card takes the sum; going on would enter the same sale again for
            // another card with that PLU.
            break;
        }
    }
}

std::map<std::tuple<QDate, QString, qint64>, Fiskalpro::PluSum>
Fiskalpro::sales_by_day(const std::vector<ApiItem>& items) {
    std::map<std::tuple<QDate, QString, qint64>, PluSum> sumden;
    for (const ApiItem& item : items) {
        // A key seen for the first time starts from zero sums. Items of 2 and 1.5 pieces for 4.00
        // and 3.00 under one key end as 3.5 and 7.00, and `article` is that of the last item.
        PluSum& sum = sumden[{item.datum, item.pos_id, item.plu}];
        sum.article = item.article;
        sum.mnozstvo += item.mnozstvo;
        sum.trzba += item.celkomsdph;
    }
    return sumden;
}

}  // namespace ravik
