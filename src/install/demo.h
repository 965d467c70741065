#pragma once

// A believable, invented repair shop: to try the programs on, and to measure them.

#include "platform/core/progress.h"
#include "platform/store/database.h"

namespace ravik {

class Startapp;

inline constexpr auto demo_name = "DEMO";  ///< Of the company and of its user.
inline constexpr int usual_demo_orders = 60;

/// Adds the local company DEMO and its administrator DEMO, who has no password. So that nobody gets
/// at real data that way, it throws for an installation that has a company or a user already.
bool add_demo(Startapp& oapp, int orders = usual_demo_orders);

/// Gives the open demo company a web export into its own folder, and the job row "_www" that runs
/// it unattended.
void add_demo_web_export(Startapp& oapp);

/// Fills a new company's tables. The same arguments give the same rows. The orders end on `today`;
/// the newest are still open, a twentieth of a large number.
void fill_demo_company(Database& company, QDate today, int orders, Progress& progress);

}  // namespace ravik
