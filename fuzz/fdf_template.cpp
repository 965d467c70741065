// The reading of a tax form's template: any bytes are judged whole or not without harm, and the
// value strings found in them begin and end where a reader of the form would put them.

#include "harness.h"

#include "print/fdf_syntax.h"

#include <QFile>

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    QFile sample(QString(RAVIK_RESOURCES) + "/tax_forms/zoznam-c.fdf");
    const QByteArray template_text = sample.open(QIODevice::ReadOnly) ? sample.readAll() : "";
    return {template_text,
            "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [\n<< /V ((a\\) b))/T (meno) >>\n"
            "<< /T(r1)/V(9.99) >> <</V <41 42>/T (x)>>] >> >>\nendobj\ntrailer\n"
            "<< /Root 1 0 R >>\n%%EOF\n",
            "<< /T ()/Kids [<< /V ()/T (Strana)>> << /T (a)/Kids [<<KID01_1>>]>>]>>"};
}

void take(const QByteArray& input) {
    fdf_fault(input, false);
    fdf_fault(input, true);
    for (qsizetype at = input.indexOf(")/T ("); at >= 0; at = input.indexOf(")/T (", at + 1)) {
        const qsizetype open = value_opening(input, at);
        if (open < 0)
            continue;
        must(open < at && input[open] == '(', "a value begins before its end",
             QString::number(open));
        must(value_closing(input, open) == at, "the value found closes where it was found",
             QString::fromLatin1(input.mid(open, at - open + 1)));
    }
}

}  // namespace ravik::fuzz
