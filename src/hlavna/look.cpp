#include "hlavna/look.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPalette>
#include <QProxyStyle>

namespace ravik {
namespace {

constexpr const char* caption_context = "lncap";

/// Where a list header's caption goes. The style sheet keeps room for the sort mark at the end of
/// every section; one without the mark gives that room back, so that a number column's caption ends
/// where its values do.
QRect caption_room(const QStyleOptionHeader& header, const QWidget* widget) {
    const auto* view = qobject_cast<const QHeaderView*>(widget);
    if (!view || header.orientation != Qt::Horizontal ||
        header.sortIndicator != QStyleOptionHeader::None)
        return header.rect;
    const int start = view->sectionViewportPosition(header.section);
    const int padding = header.rect.left() - start;
    QRect room = header.rect;
    room.setRight(std::max(room.right(), start + view->sectionSize(header.section) - 1 - padding));
    return padding < 0 ? header.rect : room;
}

/// Fusion, with our own icons in message boxes and toolbars, and none on dialog buttons.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        case SH_DialogButtonBox_ButtonsHaveIcons: return false;
        case SH_DialogButtonLayout: return 0;  // The confirming button first.
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element != CE_HeaderLabel || !header || !header->icon.isNull())
            return QProxyStyle::drawControl(element, option, painter, widget);
        // A caption wider than its column ends in "…" instead of being cut mid-letter.
        const QRect room = caption_room(*header, widget);
        const QString text =
            header->fontMetrics.elidedText(header->text, Qt::ElideRight, room.width());
        drawItemText(painter, room, int(header->textAlignment), header->palette,
                     header->state & State_Enabled, text, QPalette::ButtonText);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ToolBarExtensionExtent)
            return 26;  // Room for an icon as large as those of the commands it holds.
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        switch (which) {
        case SP_MessageBoxCritical: return line_icon("stop");
        case SP_MessageBoxWarning: return line_icon("warning");
        case SP_MessageBoxQuestion: return line_icon("help");
        case SP_MessageBoxInformation: return line_icon("info");
        // Fusion's own arrow is too faint beside our icons to be seen as the way to the rest.
        case SP_ToolBarHorizontalExtensionButton:
        case SP_ToolBarVerticalExtensionButton: return line_icon("more");
        default: return QProxyStyle::standardIcon(which, option, widget);
        }
    }
};

QPalette product_palette() {
    QPalette palette(QColor(0xf7f8fa), QColor(0xf0f2f5));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colours_of(Tone::Plain).text);
        palette.setColor(QPalette::Disabled, role, QColor(0x98a2b0));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf9fafc));
    palette.setColor(QPalette::Highlight, QColor(0xcfe2f8));
    palette.setColor(QPalette::HighlightedText, colours_of(Tone::Plain).text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x7b8696));
    palette.setColor(QPalette::Link, colours_of(Tone::Info).text);
    return palette;
}

/// Qt 6 asks for the texts of the standard buttons (the print dialog's "Cancel") under a context
/// that the Slovak catalogue of Qt 6.4 lacks; it still holds them under the one Qt 5 asked for.
class StandardButtons : public QTranslator {
public:
    StandardButtons(const QTranslator& slovak, QObject* parent)
        : QTranslator(parent), slovak_(slovak) {}

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        return slovak_.translate("QDialogButtonBox", text, disambiguation, n);
    }

private:
    const QTranslator& slovak_;
};

}  // namespace

void apply_look(QApplication& application) {
    QApplication::setStyle(new Style);
    QApplication::setPalette(product_palette());
    QFont font(QStringList{"Segoe UI", "Liberation Sans", "DejaVu Sans"});
    font.setPointSizeF(9.75);
    QApplication::setFont(font);
    QApplication::setWindowIcon(line_icon("app"));
    if (QFile sheet(":/style/ravik.qss"); sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(sheet.readAll());

    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    auto* slovak = new QTranslator(&application);
    if (slovak->load("qtbase_sk", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(slovak);
        QApplication::installTranslator(new StandardButtons(*slovak, slovak));
    }
}

QIcon line_icon(const QString& name) {
    return name.isEmpty() ? QIcon() : QIcon(":/icons/" + name + ".svg");
}

ToneColours colours_of(Tone tone) {
    switch (tone) {
    case Tone::Plain: return {QColor(0x1d2530), QColor(0xe9ecf0)};
    case Tone::Muted: return {QColor(0x5a6676), QColor(0xe3e7ec)};
    case Tone::Info: return {QColor(0x17528f), QColor(0xdbeafb)};
    case Tone::Good: return {QColor(0x1b6b3a), QColor(0xd9f2e1)};
    case Tone::Warning: return {QColor(0x854f00), QColor(0xfdeec8)};
    case Tone::Serious: return {QColor(0x9a3a06), QColor(0xfde0cc)};
    case Tone::Bad: return {QColor(0xa8221b), QColor(0xfbdedb)};
    }
    Q_UNREACHABLE();
}

QString translated(const QString& caption) {
    return QCoreApplication::translate(caption_context, caption.toUtf8().constData());
}

CaptionTranslator::CaptionTranslator(Lncap lncap) : lncap_(std::move(lncap)) {
    QCoreApplication::installTranslator(this);
}

QString CaptionTranslator::translate(const char* context, const char* text, const char*,
                                     int) const {
    return qstrcmp(context, caption_context) == 0 && *text ? lncap_(text) : QString();
}

}  // namespace ravik
