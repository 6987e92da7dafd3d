// Reads row heights and points from stdin and writes, for our grid extents ("ours") or for a
// QHeaderView given the same section sizes ("qt"), the offset of every shown row and the row
// under every point. Rows of height 0 are hidden sections for the header.
#include "CommunProduits/Affichage/listsupport/EtenduesGrille.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    int32_t n = 0;
    std::cin >> n;
    std::vector<int32_t> hauteurs(static_cast<size_t>(n));
    for (int32_t& h : hauteurs) std::cin >> h;
    int32_t m = 0;
    std::cin >> m;
    std::vector<int64_t> points(static_cast<size_t>(m));
    for (int64_t& y : points) std::cin >> y;

    std::string sortie;
    const auto ecrire = [&](long long v) { sortie += std::to_string(v); sortie += ' '; };
    if (mode == "ours")
    {
        TEtenduesGrille e;
        e.Creer(n, 0);
        for (int32_t i = 0; i < n; ++i) e.SetTaille(i, hauteurs[size_t(i)]);
        for (int32_t i = 0; i < n; ++i) ecrire(hauteurs[size_t(i)] > 0 ? e.Somme(0, i, 0, 0) : -1);
        sortie += '\n';
        for (int64_t y : points) ecrire(e.IndexAuDecalage(0, n, y, 0, 0));
    }
    else
    {
        QApplication app(argc, argv);
        QStandardItemModel modele(n, 1);
        QHeaderView entete(Qt::Vertical);
        entete.setMinimumSectionSize(0);
        entete.setSectionResizeMode(QHeaderView::Fixed);
        entete.setModel(&modele);
        // The header's own notifications are not what is compared: they only slow the set-up.
        entete.blockSignals(true);
        // With updates on, each resize asks for the section's position and lays out every
        // section again; the first question after the set-up lays them out once.
        entete.setUpdatesEnabled(false);
        for (int32_t i = 0; i < n; ++i)
        {
            if (hauteurs[size_t(i)] > 0) entete.resizeSection(i, hauteurs[size_t(i)]);
            else entete.setSectionHidden(i, true);
        }
        entete.setUpdatesEnabled(true);
        entete.blockSignals(false);
        for (int32_t i = 0; i < n; ++i) ecrire(hauteurs[size_t(i)] > 0 ? entete.sectionViewportPosition(i) : -1);
        sortie += '\n';
        for (int64_t y : points) ecrire(entete.logicalIndexAt(int(y)));
    }
    sortie += '\n';
    std::fwrite(sortie.data(), 1, sortie.size(), stdout);
    return 0;
}
