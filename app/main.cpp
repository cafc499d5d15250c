/*
 * Program entry that passes argc by reference and returns runApplication's exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) { return zvk::runApplication(argc, argv); }
