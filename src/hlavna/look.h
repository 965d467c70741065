#pragma once

#include "platform/core/control_state.h"

#include <QColor>
#include <QIcon>
#include <QTranslator>
#include <functional>

class QApplication;

namespace ravik {

/// Gives the program its style, colours and font, and Qt's own texts in Slovak.
void apply_look(QApplication& application);

/// One of resources/icons, by its name without ".svg".
QIcon line_icon(const QString& name);

struct ToneColours {
    QColor text;
    QColor background;
};
ToneColours colours_of(Tone tone);

/// A Slovak caption in the user's language. Everything in this library that takes a caption
/// passes it through here, so callers hand over plain Slovak.
QString translated(const QString& caption);

/// While it lives, `translated` answers what `lncap` does.
class CaptionTranslator : public QTranslator {
public:
    using Lncap = std::function<QString(const QString&)>;
    explicit CaptionTranslator(Lncap lncap);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override;

private:
    Lncap lncap_;
};

}  // namespace ravik
