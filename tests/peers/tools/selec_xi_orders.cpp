// The orders of the record-number contents for the peer check, read from standard input, one
// command a line:
// "table <key>..." makes a new table whose record i (from 1) has the i-th key;
// "supprimer <number>..." deletes records of it;
// "cas xi|type <direction> <number>..." attaches a content over the given numbers, without index,
// to a real list whose first sort cursor is ascending (1) or descending (-1), and prints the
// record numbers of the lines it lists, on one line: "xi" is the plain content, "type" the typed
// one comparing the keys.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXiType.h"
#include "database/Xi.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

struct TypeLigneOrdreSelecXi
{
    int32_t Cle = 0;
};
VW_RECORD(TypeLigneOrdreSelecXi, Cle)

namespace {

class TContenuNumeros : public TContenuSelecXi
{
    VW_CLASS(TContenuNumeros, TContenuSelecXi)
public:
    using inherited::inherited;
    void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t) override { ATexte = QString::number(ANumero); }
};

class TContenuCles : public TContenuSelecXiType<TypeLigneOrdreSelecXi>
{
    VW_CLASS(TContenuCles, TContenuSelecXi)
public:
    using inherited::inherited;
    int32_t ComparerArticles(const TypeLigneOrdreSelecXi& A, const TypeLigneOrdreSelecXi& B) override
    {
        return (A.Cle > B.Cle) - (A.Cle < B.Cle);
    }
    void GetTexteChampStd(QString& ATexte, uint32_t, const TypeLigneOrdreSelecXi& A, int32_t) override
    {
        ATexte = QString::number(A.Cle);
    }
};

using TTable = std::unique_ptr<TXi<TypeLigneOrdreSelecXi>, FreeObjectDeleter>;

}   // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream entree(stdin), sortie(stdout);
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->DefinirColonnes({0}, {80}, {}, {});
    TTable table(NewObject<TXi<TypeLigneOrdreSelecXi>>());
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        QStringList mots = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (mots.isEmpty()) continue;
        const QString commande = mots.takeFirst();
        if (commande == QStringLiteral("table")) {
            table.reset(NewObject<TXi<TypeLigneOrdreSelecXi>>());
            for (const QString& m : mots) table->Creer(TypeLigneOrdreSelecXi{m.toInt()});
        } else if (commande == QStringLiteral("supprimer")) {
            for (const QString& m : mots) table->SupprimerArticle(m.toUInt());
        } else if (commande == QStringLiteral("cas") && mots.size() >= 2) {
            const bool type = mots.takeFirst() == QStringLiteral("type");
            const int8_t sens = int8_t(mots.takeFirst().toInt());
            QList<uint32_t> numeros;
            for (const QString& m : mots) numeros.append(m.toUInt());
            std::unique_ptr<TContenuSelecXi, FreeObjectDeleter> contenu(
                type ? static_cast<TContenuSelecXi*>(NewObject<TContenuCles>(table.get(), nullptr, numeros, QList<uint32_t>{}))
                     : NewObject<TContenuNumeros>(table.get(), nullptr, numeros, QList<uint32_t>{}));
            RefPtr<IInterfaceurListe> interfaceur;
            contenu->GetInterfaceurListe(interfaceur);
            interfaceur->SetSensTri({sens, 1});
            if (!liste->SetContenu(contenu.get(), {})) return 1;
            QStringList r;
            for (int32_t l = 0; l < liste->NbLignes(); ++l) {
                uint32_t n = 0;
                if (contenu->LigneEnNumero(l, n)) r.append(QString::number(n));
            }
            sortie << r.join(QLatin1Char(' ')) << '\n';
            liste->DetacherContenu();
        }
    }
    return 0;
}
