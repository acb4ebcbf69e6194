#pragma once

// The three levels of the 2013 list of common Chinese characters (3,500, 3,000 and 1,605
// characters), each as UTF-8 text in the list's order. The table is made at build time from
// the Unihan property kTGH (text/make_tgh_levels.py); nullptr for a level other than 1 to 3.
const char *tghLevelUtf8(int level);
