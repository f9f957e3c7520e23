/*
 * Hands the process entry to ProcessMain, whose status becomes the exit code.
 */
#include "shell/startup.h"

int main(int argc, char** argv, char** envp) { return ProcessMain(argc, argv, envp); }
