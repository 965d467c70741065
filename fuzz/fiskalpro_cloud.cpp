// The FiskalPro cloud's answer to a document: its day and its items. Every amount is read within
// bounds, so that the sums of a readout cannot overflow.

#include "harness.h"

#include "ekasa/fiskalpro.h"

#include <QJsonDocument>

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {R"({"message":"OK","document":{"id":41,"uId":"O-1","documentNumber":7,
"documentType":2,"shopId":1,"posId":"2","eet2":"U","createdDate":"2026-03-09T10:00:00",
"items":[{"id":12,"article":"000012","ean":"858","name":"Kniha","vatRate":10,
"quantity":2,"priceInclVat":5.5,"priceTotalInclVat":11},{"id":"7","quantity":"1.5",
"priceInclVat":"2","priceTotalInclVat":"3.00","vatRate":"20"}]}})",
            R"({"document":{"items":[{"quantity":1e30}]}})",
            R"({"document":{"createdDate":"x","items":[]}})"};
}

void take(const QByteArray& input) {
    const QJsonObject answer = QJsonDocument::fromJson(input).object();
    const QJsonObject document = answer["document"].toObject();
    Fiskalpro::document_day(document);
    try {
        Decimal quantity, total;
        for (const Fiskalpro::ApiItem& item : Fiskalpro::read_document_items(document)) {
            must(item.mnozstvo.abs() <= Decimal(1'000'000'000'000LL), "a quantity is bounded",
                 item.mnozstvo.text());
            quantity += item.mnozstvo;
            total += item.celkomsdph;
            must(item.nazov.size() <= 40 && item.article.size() <= 20, "texts fit their columns");
        }
    } catch (const BadValue&) {  // An amount that no sale can have.
    }
}

}  // namespace ravik::fuzz
