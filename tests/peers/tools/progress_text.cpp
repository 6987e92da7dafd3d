// For a table of ranges and positions, prints the text our progress bar writes and the text of
// Qt's QProgressBar with the format "%p%": "min<TAB>max<TAB>position<TAB>ours<TAB>qt".
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"

#include <QApplication>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::pair<int, int> etendues[] = {{0, 100}, {0, 200}, {0, 3}, {0, 7}, {1, 2}, {50, 150}, {-100, 100},
                                           {-7, -2}, {0, 1000000000}, {-2000000000, 2000000000}, {0, 2147483647}};
    TVWProgressBar nous;
    QProgressBar qt;
    qt.setFormat(QStringLiteral("%p%"));
    for (const auto& [min, max] : etendues) {
        const int64_t etendue = int64_t(max) - min;
        std::vector<int> positions = {min, max};
        for (int i = 1; i < 40; ++i) positions.push_back(int(min + etendue * i / 40));
        for (int p = min + 1; p < max && p < min + 40; ++p) positions.push_back(p);
        nous.setRange(min, max);
        qt.setRange(min, max);
        for (int p : positions) {
            nous.setValue(p);
            qt.setValue(p);
            std::printf("%d\t%d\t%d\t%s\t%s\n", min, max, p, qPrintable(nous.TexteAffiche()), qPrintable(qt.text()));
        }
    }
    return 0;
}
