#pragma once
// Fills the screens table with every screen of the program.
void register_all_screens();
