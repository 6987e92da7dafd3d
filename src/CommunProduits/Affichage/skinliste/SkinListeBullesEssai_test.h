#pragma once
// A list panel for the hint, debug and personalisation tests: three columns A, B, C of 80
// pixels over four rows, each cell a plain text "cX/Y" unless a test gives its descriptor.
// Every hint or debug text a test keeps (Garder) is written, when VW_TEXTES_BULLES names a
// file, as one JSON line, for the peer check that parses them.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QTest>

namespace EssaiBulles {

using namespace EssaiColonnes;

// The centre of a cell's rectangle.
inline QPoint CentreBulle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

class TColonneBulle : public TColonneEssai
{
public:
    using TColonneEssai::TColonneEssai;
    QString HintCelluleTitre() override { return FHintTitre; }
    QString HintFixedBottomRow(int32_t) override { return FHintBas; }
    QString FHintTitre;
    QString FHintBas;
};

// A pop-up menu that records where it would open instead of running its loop.
class TMenuEssai : public TVWPopupMenu
{
public:
    using TVWPopupMenu::TVWPopupMenu;
    int32_t FOuvertures = 0;
    QPoint  FPoint;

protected:
    void ExecuterPopup(const QPoint& APoint) override
    {
        ++FOuvertures;
        FPoint = APoint;
    }
};

struct TListeBulles
{
    TVWSkinListe P;
    RefPtr<IInterfaceurListe> FSourceRef;
    TInterfaceurEssai* FSource = nullptr;
    QList<TColonneBulle*> FColonnes;
    QHash<QPair<int32_t, uint32_t>, TypeInfosCell> FCellules;

    explicit TListeBulles(bool AAvecSource = true, int32_t ANombreLignes = 4)
    {
        const QStringList noms{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (qsizetype i = 0; i < noms.size(); ++i) {
            auto* c = new TColonneBulle(noms[i], 80, QString());
            c->TitreCourt = noms[i];
            c->TitreLong = QStringLiteral("Colonne ") + noms[i];
            c->Autorisee = true;
            const int32_t col = int32_t(i);
            c->FInfos = [this, col](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                const auto it = FCellules.constFind({col, AArticle});
                AInfos = it != FCellules.cend()
                             ? *it
                             : TypeInfosCell::CreateStd(QStringLiteral("c%1/%2").arg(col).arg(AArticle),
                                                        TAlignment::taLeftJustify, {});
                return true;
            };
            P.AjouterColonne(c);
            FColonnes.append(c);
        }
        P.SetFixedCols(0);
        if (AAvecSource) {
            FSource = NewObject<TInterfaceurEssai>(ANombreLignes);
            FSourceRef = FSource;
            P.SetInterfaceurListe(FSource);
        }
        P.AffecterNombreLignes(ANombreLignes, 0, 0);
        P.resize(500, 300);
        P.AjusterDisposition();
    }

    TVelloriaListe& G() { return *P.Liste(); }
    // The descriptor of the cell of displayed column ACol and grid row ARow.
    void Cellule(int32_t ACol, int32_t ARow, const TypeInfosCell& AInfos)
    {
        FCellules.insert({ACol, uint32_t(ARow - G().FixedRows() + 1)}, AInfos);
        G().InvaliderListe();
    }
    void Texte(int32_t ACol, int32_t ARow, const QString& ATexte)
    {
        Cellule(ACol, ARow, TypeInfosCell::CreateStd(ATexte, TAlignment::taLeftJustify, {}));
    }
    void Peindre() { G().RepeindreSynchrone(); }
    // The first laid-out node of the document inside an element with that tag (its text).
    THtmlContent* Noeud(const THtmlDocument& ADoc, const QString& ABalise) const
    {
        for (THtmlContent* n : ADoc.FlatChildNodes()) {
            if (n->Rects().empty()) continue;
            for (THtmlContent* a = n; a; a = a->Parent())
                if (a->TypeToString().compare(ABalise, Qt::CaseInsensitive) == 0) return n;
        }
        return nullptr;
    }
    // Keeps the text for the peer check.
    static void Garder(const QString& ATexte)
    {
        const QByteArray chemin = qgetenv("VW_TEXTES_BULLES");
        if (chemin.isEmpty() || ATexte.isEmpty()) return;
        QFile f(QString::fromLocal8Bit(chemin));
        if (!f.open(QIODevice::Append)) return;
        QJsonObject o;
        o.insert(QStringLiteral("test"), QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        o.insert(QStringLiteral("texte"), ATexte);
        f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    }
};

}   // namespace EssaiBulles
