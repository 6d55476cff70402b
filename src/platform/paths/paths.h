#pragma once
// The one mapping from the suite's Windows path texts to Linux file names.
// Code keeps texts such as "c:\vx\registro.vx" or "..\..\..\MySQL80\bin";
// every file-system call passes them through native() first.
//  - "\" and "/" are both separators;
//  - a drive "X:" maps to the folder in VX_DRIVE_X (default "/");
//  - each component that does not exist with its exact spelling is matched
//    against the folder's entries ignoring case, as Windows would;
//  - native_program() also resolves a program "name.exe" (".com", ".bat") to
//    "name" when only that exists;
//  - Windows' own programs named without a folder ("calc.exe") resolve to
//    the desktop program that stands in for them.
#include <QString>
#include <QStringList>
#include <functional>

namespace paths {

QString native(const QString& path);
QString native_program(const QString& path);
// Whether the name ends with ".exe", ".com" or ".bat" in any case: what
// Windows starts as a program.
bool has_program_extension(const QString& path);

// The program that stands in for a Windows program named without a folder
// (`windows_name`, case ignored): the resolver's answer, used when it is not
// empty. "calc.exe" starts as the first desktop calculator found.
void set_program_alias(const QString& windows_name, std::function<QString()> resolver);
// The first desktop calculator found on the PATH; empty when none is.
QString desktop_calculator();

// The folder a drive letter maps to (VX_DRIVE_<X>, default "/").
QString drive_root(QChar letter);

bool file_exists(const QString& path);
bool directory_exists(const QString& path);
// The names of the plain files of `folder` (a path text) that match `mask`
// ("*" any run, "?" one character, all else literal) without regard to case,
// as Windows lists them; sorted ignoring case. Empty for a missing folder.
QStringList find_files(const QString& folder, const QString& mask);

// Last component of a path written with either separator.
QString extract_file_name(const QString& path);
// Everything up to and including the last separator.
QString extract_file_path(const QString& path);
// Adds "\" when the text does not end with a separator.
QString include_trailing_backslash(const QString& path);

// The absolute form of a suite path text, with "." and ".." resolved. A
// drive path keeps "\" ("c:\vx\..\x" -> "c:\x"); a relative one is taken
// from the current folder, which is a Linux folder, so it and any rooted path
// come back with "/". A trailing separator stays.
QString expand_file_name(const QString& path);
// Drops one trailing "\" or "/" (not the root's).
QString exclude_trailing_path_delimiter(const QString& path);

// Whether the text starts with a drive "X:".
bool has_drive(const QString& path);
// The absolute Linux path (relative paths from the current folder), with no
// separator at the end.
QString full_path(const QString& path);
QString to_forward_slashes(const QString& path);
// Joins two path texts: an empty part gives the other, an absolute second
// part wins, and a separator goes in between when the first lacks one.
// Characters no path may hold raise "Invalid characters in path." (a
// vcl::Exception).
QString combine_path(const QString& first, const QString& second);

} // namespace paths
