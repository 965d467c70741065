#pragma once

class QWidget;

namespace ravik {

class Startapp;

/// When the program folder has no company or no user yet, asks for the first company and its
/// administrator and installs them. False when the user gave up, or the installation failed.
bool first_start(Startapp& oapp);
/// `e_login`: the user's name and password and the company to work in. True once the user is
/// signed in and the company is open.
bool run_login(Startapp& oapp);
/// Lets the user who is logged in open another of the companies they may open.
bool choose_other_company(Startapp& oapp, QWidget* parent);

}  // namespace ravik
