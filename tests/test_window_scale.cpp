// The spaces of a shrunk window: every layout's margins, spacing and fixed
// spaces follow the scale from the sizes they were built with, and come back
// to exactly those at the normal scale, however often the scale changes.

#include "widgets/window_scale.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>
#include <QTest>
#include <QWidget>

using namespace tvc;

namespace {

// A column with a fixed space and a stretch, and a grid inside it whose
// columns and rows are spaced apart differently.
struct Panel {
    QWidget root;
    QVBoxLayout* column = new QVBoxLayout(&root);
    QGridLayout* grid = new QGridLayout;

    Panel() {
        column->setContentsMargins(10, 6, 10, 5);
        column->setSpacing(4);
        column->addSpacing(8);
        column->addLayout(grid);
        column->addStretch(1);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        grid->addWidget(new QWidget, 0, 0);
        grid->addWidget(new QWidget, 1, 1);
    }
    int fixed_space() const { return column->itemAt(0)->spacerItem()->sizeHint().height(); }
    int stretch_space() const { return column->itemAt(2)->spacerItem()->sizeHint().height(); }
};

} // namespace

class TestWindowScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spaces_follow_the_scale();
};

void TestWindowScale::spaces_follow_the_scale() {
    Panel p;
    for (int round = 0; round < 2; ++round) {
        apply_spacing_scale(&p.root, WindowScale(0.6));
        QCOMPARE(p.column->contentsMargins(), QMargins(6, 4, 6, 3));
        QCOMPARE(p.column->spacing(), 2);
        QCOMPARE(p.fixed_space(), 5);
        QCOMPARE(p.stretch_space(), 0);
        QCOMPARE(p.grid->contentsMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(p.grid->horizontalSpacing(), 2);
        QCOMPARE(p.grid->verticalSpacing(), 1);
        QCOMPARE(p.column->itemAt(0)->spacerItem()->sizePolicy().verticalPolicy(),
                 QSizePolicy::Fixed);

        apply_spacing_scale(&p.root, WindowScale());
        QCOMPARE(p.column->contentsMargins(), QMargins(10, 6, 10, 5));
        QCOMPARE(p.column->spacing(), 4);
        QCOMPARE(p.fixed_space(), 8);
        QCOMPARE(p.grid->contentsMargins(), QMargins(2, 2, 2, 2));
        QCOMPARE(p.grid->horizontalSpacing(), 4);
        QCOMPARE(p.grid->verticalSpacing(), 2);
    }
}

QTEST_MAIN(TestWindowScale)
#include "test_window_scale.moc"
