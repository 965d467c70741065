#pragma once

// Settings of the sales that the register drivers read: they are declared with the register's.

#include "schema/cash_registers.h"
