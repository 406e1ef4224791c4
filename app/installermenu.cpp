#include "installer.h"

// Filled in with the left menu and the about page content.

void Installer::setup_left_menu()
{
}

void Installer::show_about_page()
{
}

void Installer::show_not_active_message()
{
}

void Installer::open_channel_link()
{
}

void Installer::fill_about_page()
{
}
