/*
 * Composes the two configuration files as CR LF text and hands them to TempFolder::write_text, the
 * registry lines verbatim and the settings grouped by section.
 */
#include "ConfigFiles.h"

#include <algorithm>
#include <utility>

namespace vx_test {

void write_registro(TempFolder& folder, const QString& relative, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    folder.write_text(relative, text);
}

namespace {

QString vx_cfg_text(const std::vector<CfgValue>& values)
{
    std::vector<std::pair<QString, QStringList>> sections;
    for (const CfgValue& v : values) {
        // A section keeps the spelling of its first value: A/x=1, B/y=2, a/z=3 gives [A] with x
        // and z, then [B] with y. A key given twice is written twice.
        auto it = std::find_if(sections.begin(), sections.end(),
                               [&](const auto& s) { return s.first.compare(v.section, Qt::CaseInsensitive) == 0; });
        if (it == sections.end())
            it = sections.insert(sections.end(), {v.section, {}});
        it->second << v.key + u'=' + v.value;
    }
    QString text;
    for (const auto& [name, lines] : sections)
        text += u'[' + name + QStringLiteral("]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return text;
}

} // namespace

void write_vx_cfg(TempFolder& folder, const QString& relative, const std::vector<CfgValue>& values)
{
    folder.write_text(relative, vx_cfg_text(values));
}

} // namespace vx_test
