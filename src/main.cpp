/*
 * Registers the features before RunProgram takes over; its result is the exit code.
 */
#include "app/features.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    RegisterAllFeatures();
    return RunProgram(argc, argv);
}
