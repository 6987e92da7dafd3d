// Reads a tree from stdin (count, then per node: parent index or -1, 2 first child or 3 last
// child, 1 when collapsed) and writes the rows shown, "index:depth" in display order, for our
// tree adapter ("ours") or for a QTreeView over a QStandardItemModel built the same way ("qt").
#include "CommunProduits/Affichage/sourceslignes/TableAffTreeList.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <iostream>
#include <string>
#include <vector>

struct Noeud
{
    int32_t Pere = -1;
    int32_t Genre = 3;
    bool    Replie = false;
};

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    int32_t n = 0;
    std::cin >> n;
    std::vector<Noeud> noeuds(static_cast<size_t>(n));
    for (Noeud& e : noeuds) {
        int32_t replie = 0;
        std::cin >> e.Pere >> e.Genre >> replie;
        e.Replie = replie != 0;
    }
    std::string sortie;
    QApplication app(argc, argv);
    if (mode == "ours") {
        TTableAffTreeList* arbre = NewObject<TTableAffTreeList>();
        std::vector<uint32_t> numeros(static_cast<size_t>(n));
        arbre->DebuterMiseAJour();
        for (int32_t i = 0; i < n; ++i) {
            const Noeud& e = noeuds[size_t(i)];
            TypeTreeNode t = TypeTreeNode::DefaultTreeNode(QString::number(i), nullptr);
            t.Tag = i;
            t.EstDeploye = !e.Replie;
            numeros[size_t(i)] = arbre->AjouterNoeud(e.Pere < 0 ? 0 : numeros[size_t(e.Pere)], e.Genre, t);
        }
        arbre->TerminerMiseAJour();
        for (int32_t p = 1; p <= arbre->NombreLignes(); ++p) {
            TypeTreeNode t;
            arbre->LireNoeud(arbre->PositionEnNumero(p), t);
            sortie += std::to_string(t.Tag) + ':' + std::to_string(t.Level) + ' ';
        }
        FreeObject(arbre);
    } else {
        QStandardItemModel modele;
        std::vector<QStandardItem*> items(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const Noeud& e = noeuds[size_t(i)];
            auto* item = new QStandardItem(QString::number(i));
            item->setData(i, Qt::UserRole);
            QStandardItem* pere = e.Pere < 0 ? modele.invisibleRootItem() : items[size_t(e.Pere)];
            if (e.Genre == 2) pere->insertRow(0, item);
            else pere->appendRow(item);
            items[size_t(i)] = item;
        }
        QTreeView vue;
        vue.setModel(&modele);
        for (int32_t i = 0; i < n; ++i)
            if (!noeuds[size_t(i)].Replie) vue.expand(items[size_t(i)]->index());
        for (QModelIndex x = modele.index(0, 0); x.isValid(); x = vue.indexBelow(x)) {
            int32_t profondeur = 1;
            for (QModelIndex p = x.parent(); p.isValid(); p = p.parent()) ++profondeur;
            sortie += std::to_string(x.data(Qt::UserRole).toInt()) + ':' + std::to_string(profondeur) + ' ';
        }
    }
    std::cout << sortie << '\n';
    return 0;
}
