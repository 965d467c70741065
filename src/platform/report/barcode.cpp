/*
 * Encodes a text with the Zint library and returns the bars as plain rectangles. Zint draws into
 * its own vector structure in memory, and the result is scaled to a unit square, so that the
 * caller alone decides on the size.
 */
#include "platform/report/barcode.h"

#include "platform/core/error.h"

#include <zint.h>

namespace ravik {
namespace {

int zint_number(const QString& name) {
    constexpr std::pair<QStringView, int> symbologies[] = {
        {u"code128", BARCODE_CODE128}, {u"code39", BARCODE_CODE39}, {u"ean", BARCODE_EANX},
        {u"i2of5", BARCODE_C25INTER},  {u"qr", BARCODE_QRCODE},
    };
    for (const auto& [known, number] : symbologies) {
        if (known == name)
            return number;
    }
    throw BadValue(QString("Druh čiarového kódu „%1“ nie je známy.").arg(name));
}

}  // namespace

// Runs the lookup just for its exception, so a name can be checked before there is a text to
// encode.
void check_symbology(const QString& name) {
    zint_number(name);
}

std::vector<QRectF> bars_of(const QString& symbology, const QString& text) {
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                          ZBarcode_Delete);
    symbol->symbology = zint_number(symbology);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    const QByteArray bytes = text.toUtf8();
    constexpr int utf8_eci = 26;
    // The two sizes differ exactly when the text goes beyond ASCII: "č" is one QChar but two
    // bytes. The code then declares its bytes as UTF-8.
    if (symbol->symbology == BARCODE_QRCODE && bytes.size() != text.size())
        symbol->eci = utf8_eci;

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Results below `ZINT_ERROR` are warnings, and the symbol is still drawn.
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), data, int(bytes.size()), 0) >= ZINT_ERROR)
        throw BadValue(
            QString("Text „%1“ nemožno zapísať kódom %2.").arg(text.left(40), symbology));

    std::vector<QRectF> bars;
    const zint_vector& code = *symbol->vector;
    for (const zint_vector_rect* bar = code.rectangles; bar; bar = bar->next) {
        // A bar at 10 and 5 wide, in a code 200 wide, becomes 0.05 and 0.025. The list belongs to
        // `symbol`, so the values are copied out before it is freed.
        bars.emplace_back(bar->x / code.width, bar->y / code.height, bar->width / code.width,
                          bar->height / code.height);
    }
    return bars;
}

}  // namespace ravik
