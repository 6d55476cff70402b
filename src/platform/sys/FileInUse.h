#pragma once
// Whether a file is in use: Windows refuses to delete a running program or an
// open file, Linux does not, so the callers that rely on that refusal ask here
// first. A file counts as in use while any process runs it, maps it or holds
// it open.
#include <QString>

namespace sys {

// `file` is a Linux file name.
bool file_in_use(const QString& file);

} // namespace sys
