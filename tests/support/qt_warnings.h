#pragma once
// Screen tests fail on any Qt warning: a painter that cannot begin, a layout
// that overflows or a bad connection often means something was not drawn or
// not wired, and it would otherwise scroll past unnoticed in the output.
//
// watch() (AppHarness::begin calls it; other screen tests call it in init())
// makes every Qt warning of the running test function a failure, except the
// ones a test expects with QTest::ignoreMessage and the ones allowed below.
// A warning that is known and harmless is allowed with a pattern and the
// reason it may pass; list it in qt_warnings.cpp when it concerns every test,
// or call allow() in the test that meets it.
#include <QString>

namespace QtWarnings {

// Watches the running test function (call it again for each: QtTest forgets
// the rule after every test function).
void watch();
// Lets warnings matching `pattern` (a regular expression) pass for the rest
// of the program. `why` is required: it says why the warning is harmless.
void allow(const QString& pattern, const QString& why);
// Warnings that reached the handler since the program started, allowed ones
// included (for the handler's own test).
int seen();

}  // namespace QtWarnings
