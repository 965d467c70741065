// The print manager's `info.txt`: the printer's state before a receipt, and its answer to one.
// Whatever it holds, a refused receipt is told in words.

#include "harness.h"

#include "skl_fm/replies.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    return {"9999\r\n1\r\n", "0\r\n",          "1\r\n2049\r\n", "1\r\n18433\r\n",
            "1\n32769\n",    "7\r\n16384\r\n", "7\r\n0\r\n"};
}

void take(const QByteArray& input) {
    const std::optional<Failure> refusal = receipt_refusal(input);
    if (refusal)
        must(!refusal->text.trimmed().isEmpty(), "a refusal says something");
    if (printer_ready(input))
        must(input.contains("9999"), "only 9999 is a ready printer");
    else
        must(!printer_state(input).trimmed().isEmpty(), "a printer that is not ready says why");
}

}  // namespace ravik::fuzz
