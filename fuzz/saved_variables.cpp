// The reader of saved variables, and the round trip through the writer.

#include "harness.h"

#include "platform/core/decimal.h"
#include "platform/os/files.h"
#include "platform/os/saved_variables.h"

namespace ravik::fuzz {

std::vector<QByteArray> seeds() {
    SavedVariables variables;
    variables.values.set("v_termin", 21);
    variables.values.set("v_sadzba", 11111104.111111_d);
    variables.values.set("e_mena", "EUR \"€\" \\ ľ");
    variables.values.set("e_protaz", true);
    variables.values.set("zac_ob", QDate(2026, 1, 1));
    // This time lies in the hour that Central European clocks skip that night, so a conversion
    // through local time would move it.
    variables.values.set("kedy", DateTime({2026, 3, 29}, {2, 30, 5}));
    variables.values.set("nic", Value());
    // The rows mix types, and the second holds an empty text, an empty value and a null date.
    variables.arrays["v_gsm"] = {{"COM1", 9600, true}, {"", Value(), QDate()}};
    write_variables(scratch() + "/seed.mem", variables);
    std::vector<QByteArray> made{read_scratch("seed.mem")};
    // A set without variables or arrays is a seed of its own.
    write_variables(scratch() + "/seed.mem", {});
    made.push_back(read_scratch("seed.mem"));
    return made;
}

void take(const QByteArray& input) {
    const SavedVariables read = read_variables(scratch_file("a.mem", input));
    try {
        write_variables(scratch() + "/b.mem", read);
    } catch (const BadValue&) {
        // The writer may refuse what the reader accepted; only a set that it writes must come back
        // equal.
        return;
    }
    must(read_variables(scratch() + "/b.mem") == read, "saved variables read back the same",
         QString::fromUtf8(read_scratch("b.mem")));
}

}  // namespace ravik::fuzz
