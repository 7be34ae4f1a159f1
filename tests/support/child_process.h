#pragma once

#include <functional>
#include <string>

// Runs `work` in a forked child and returns the text it returned, with
// " (child did not exit cleanly)" appended when the child did not end well.
// Whatever the child changes of its process (its user, its limits) stays
// out of the test program.
std::string RunInChild(const std::function<std::string()>& work);

// Root passes every permission check, so a test of one gives up root first
// (in a child: see RunInChild) and becomes nobody. Returns why that failed,
// or nothing; where the tests do not run as root there is nothing to do.
std::string DropRoot();
