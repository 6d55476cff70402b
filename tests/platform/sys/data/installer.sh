#!/bin/sh
# Stands in for a runtime installer: records which file ran.
printf '%s\n' "$0" >> "$VX_TEST_INSTALLER_LOG"
