/*
 * Takes three launch values from the command line by position and keeps one process-wide copy,
 * which setLaunchArguments replaces and launchArguments returns by reference.
 */
#include "common/LaunchArguments.h"

namespace vrx {

namespace {

LaunchArguments& current() {
    static LaunchArguments arguments;
    return arguments;
}

}  // namespace

LaunchArguments LaunchArguments::fromCommandLine(const QStringList& arguments) {
    return {arguments.value(1), arguments.value(2), arguments.value(3)};
}

const LaunchArguments& launchArguments() { return current(); }

void setLaunchArguments(const LaunchArguments& arguments) { current() = arguments; }

}  // namespace vrx
