// Which way the driver takes to its device, as the register row says. The choice is made
// afresh whenever the row is read, and the FT4000 falls back to its line meanwhile.

#include "skl_fm/varos.h"

#include "schema/cash_registers.h"

namespace ravik {

void Varos::read_link(const Record& row) {
    rport = row.get_or(s_kasy::rport, {}).trimmed();
    folder_->set_path(rport);
    port_device.clear();
    if (row.get_or(s_kasy::share, false))
        way_ = folder_.get();
    else
        use_line();
}

void Varos::use_line() {
    way_ = serial_.get();
    port_device.clear();
    if (rport.startsWith('/'))
        port_device = rport;
    else
        komunikacny_port = QString(rport).remove("COM", Qt::CaseInsensitive).trimmed().toInt();
}

}  // namespace ravik
