// SPDX-License-Identifier: GPL-3.0-or-later
/* Stands in the scratch directory for one program of the encoder chain ("mpeg2enc.exe",
 * "jpeg2yuv.exe") and runs the system's mjpegtools program of the same name with the same
 * arguments, so the command line and its exit status are those of the real tool. */
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    (void)argc;
    argv[0] = LAUNCHED_TOOL;
    execvp(LAUNCHED_TOOL, argv);
    perror(LAUNCHED_TOOL);
    return 127;
}
