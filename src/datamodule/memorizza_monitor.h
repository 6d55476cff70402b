#pragma once

// Records in the session's monitor_attivo the index of the monitor (from 0)
// nearest to the active form; without an active form nothing changes.
void memorizza_monitor();
