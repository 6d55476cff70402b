#pragma once
// A report's template: our own UTF-8 XML in ".RTM" files. The root
// <report version="1"> carries the report's settings; <band kind="..."> and
// <group field newpage resetpageno> (holding its two bands) carry the
// layout; each component is an element of its kind with its properties as
// attributes and its text as content. Reading refuses anything else, naming
// file, line and name, and keeps the layout the report had.
#include <QString>
#include <functional>

class QObject;

namespace vcl {

class TppComponent;
class TppReport;

class TppTemplate {
public:
    explicit TppTemplate(TppReport& report) : report_(report) {}

    QString FileName() const { return file_name_; }
    void set_FileName(const QString& f) { file_name_ = f; }
    // Reads FileName (a suite path text) into the report; OnLoadEnd follows
    // each successful load.
    void LoadFromFile();
    void SaveToFile();
    // The report's layout as template text.
    QByteArray Text() const;
    // Refuses `bytes` that would not load as a report, naming `file`, the
    // line and the fault; the report is left as it is.
    static void Check(const QString& file, const QByteArray& bytes);

    std::function<void(QObject* sender)> OnLoadEnd;

private:
    TppReport& report_;
    QString file_name_;
};

// A new component of the kind named by a template element ("label", ...) on
// `parent`; nullptr for an unknown name.
TppComponent* create_component(const QString& element, QObject* parent);

} // namespace vcl
