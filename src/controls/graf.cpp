#include "controls/graf.h"

#include <QDate>
#include <QDir>
#include <QPainter>
#include <QSettings>

namespace ravik {

namespace {

QString cell_text(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QDate: return value.toDate().toString("dd.MM.yyyy");
    default: return QString::number(qRound64(value.toDouble())).rightJustified(10);
    }
}

QString key_of(const QString& alias) {
    return alias.trimmed().toUpper();
}

}  // namespace

QString graf_data_text(const GrafSource& source, const QString& cpatagraf) {
    QString text;
    if (source.fields.size() <= 2)
        text = " \t" + cpatagraf.trimmed();
    else
        for (qsizetype i = 1; i < source.fields.size(); ++i)
            text += '\t' + source.fields[i];
    text += "\r\n";
    for (const QVariantList& row : source.rows) {
        for (const QVariant& value : row)
            text += cell_text(value) + '\t';
        text += "\r\n";
    }
    return text;
}

QString MyGraf::path() const {
    return QDir(folder_).filePath("mygraf.ini");
}

bool MyGraf::nacitaj(const QString& czdrojdaba, GrafFormat& format) const {
    if (!QFile::exists(path()))
        return false;
    QSettings file(path(), QSettings::IniFormat);
    file.beginGroup(key_of(czdrojdaba));
    if (file.childKeys().isEmpty())
        return false;
    format.charttype = file.value("charttype", format.charttype).toInt();
    format.type = file.value("type", format.type).toInt();
    format.elevation = file.value("elevation", format.elevation).toInt();
    format.rotation = file.value("rotation", format.rotation).toInt();
    format.barshape = file.value("barshape", format.barshape).toInt();
    format.gapdepth = file.value("gapdepth", format.gapdepth).toInt();
    format.ltitlegrafu = file.value("ltitlegrafu", format.ltitlegrafu).toBool();
    format.llegenda = file.value("llegenda", format.llegenda).toBool();
    format.ctitlegraf = file.value("ctitlegraf", format.ctitlegraf).toString();
    format.cpatagraf = file.value("cpatagraf", format.cpatagraf).toString();
    return true;
}

void MyGraf::zapis(const QString& czdrojdaba, const GrafFormat& format) const {
    QDir().mkpath(folder_);
    QSettings file(path(), QSettings::IniFormat);
    file.beginGroup(key_of(czdrojdaba));
    file.setValue("charttype", format.charttype);
    file.setValue("type", format.type);
    file.setValue("elevation", format.elevation);
    file.setValue("rotation", format.rotation);
    file.setValue("barshape", format.barshape);
    file.setValue("gapdepth", format.gapdepth);
    file.setValue("ltitlegrafu", format.ltitlegrafu);
    file.setValue("llegenda", format.llegenda);
    file.setValue("ctitlegraf", format.ctitlegraf);
    file.setValue("cpatagraf", format.cpatagraf);
}

Graf::Graf(QString profile_folder, QString czdrojdaba, QWidget* parent)
    : QWidget(parent), folder_(std::move(profile_folder)), czdrojdaba_(std::move(czdrojdaba)) {
    setMinimumSize(320, 220);
}

Graf::~Graf() {
    if (lulozitgraf && !czdrojdaba_.trimmed().isEmpty())
        zapisgraf();
}

bool Graf::nacitajgraf() {
    cijeuzvytvor = MyGraf(folder_).nacitaj(czdrojdaba_, format);
    return cijeuzvytvor;
}

bool Graf::vytvorgraf(const GrafSource& source) {
    if (czdrojdaba_.trimmed().isEmpty())
        return false;
    text_ = graf_data_text(source, format.cpatagraf);
    update();
    return true;
}

void Graf::nastavdefault(const GrafFormat& defaults) {
    if (!cijeuzvytvor)
        format = defaults;
}

void Graf::nastavgraf() {
    update();
}

void Graf::zapisgraf() const {
    MyGraf(folder_).zapis(czdrojdaba_, format);
}

void Graf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QStringList lines = text_.split("\r\n", Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    const QStringList series = lines.takeFirst().split('\t').mid(1);
    QStringList labels;
    QList<QList<double>> values;
    double top = 1;
    for (const QString& line : lines) {
        const QStringList cells = line.split('\t');
        labels << cells.value(0).trimmed();
        QList<double> row;
        for (qsizetype i = 1; i < cells.size() && i <= series.size(); ++i) {
            row << cells[i].trimmed().toDouble();
            top = std::max(top, row.last());
        }
        values << row;
    }
    QRect area = rect().adjusted(40, 10, -10, -30);
    if (format.ltitlegrafu && !format.ctitlegraf.isEmpty()) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(0, 4, width(), 24), Qt::AlignCenter, format.ctitlegraf);
        painter.setFont(font());
        area.setTop(area.top() + 24);
    }
    if (format.llegenda)
        area.setRight(area.right() - 110);
    painter.setPen(Qt::black);
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    const QList<QColor> colours{QColor(70, 110, 180), QColor(200, 90, 60), QColor(90, 160, 90),
                                QColor(210, 170, 50)};
    const int depth = std::abs(format.type) >= 4100 ? format.elevation / 3 : 0;
    const int groups = std::max<qsizetype>(1, labels.size());
    const double slot = double(area.width()) / groups;
    for (int g = 0; g < labels.size(); ++g) {
        const int bars = std::max<qsizetype>(1, values[g].size());
        const double bar = slot * 0.7 / bars;
        for (int s = 0; s < values[g].size(); ++s) {
            const int h = int(area.height() * values[g][s] / top);
            const QRectF box(area.left() + g * slot + slot * 0.15 + s * bar, area.bottom() - h,
                             bar - 2, h);
            const QColor colour = colours[s % colours.size()];
            if (depth > 0) {
                QPolygonF side{box.topRight(), box.topRight() + QPointF(depth, -depth),
                               box.bottomRight() + QPointF(depth, -depth), box.bottomRight()};
                painter.setBrush(colour.darker(140));
                painter.drawPolygon(side);
            }
            painter.setBrush(colour);
            painter.drawRect(box);
        }
        painter.drawText(QRectF(area.left() + g * slot, area.bottom() + 4, slot, 20),
                         Qt::AlignHCenter | Qt::AlignTop, labels[g]);
    }
    painter.drawText(QRect(0, area.top() - 6, 36, 16), Qt::AlignRight, QString::number(top));
    if (format.llegenda)
        for (int s = 0; s < series.size(); ++s) {
            const QRect swatch(area.right() + 16, area.top() + 20 * s, 12, 12);
            painter.setBrush(colours[s % colours.size()]);
            painter.drawRect(swatch);
            painter.drawText(swatch.right() + 6, swatch.bottom(), series[s]);
        }
}

}  // namespace ravik
