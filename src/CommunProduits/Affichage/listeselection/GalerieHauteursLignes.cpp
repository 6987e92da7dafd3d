#include "CommunProduits/Affichage/listeselection/GalerieHauteursLignes.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QApplication>
#include <QImage>
#include <memory>

namespace {

struct TLigneHauteur
{
    const char* Cours;
    const char* Remarque;
};

const TLigneHauteur LignesHauteurs[] = {
    {"Mathématiques", "Deux heures le lundi"},
    {"Histoire-géographie", "Sortie au musée le jeudi\nprévoir une autorisation\net un pique-nique"},
    {"Anglais", "Groupe A en salle A21, groupe B en salle A22, les deux groupes réunis le vendredi"},
    {"Éducation physique", "Hauteur par défaut demandée\nmalgré trois lignes\nde texte"},
    {"Musique", "<b>Chorale</b> le mardi<br>et <i>orchestre</i> le mercredi"},
};
constexpr int32_t NombreLignesHauteurs = int32_t(std::size(LignesHauteurs));

class TContenuHauteursGalerie : public TContenuSelec
{
public:
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = NombreLignesHauteurs;
        return false;
    }
    QString GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t) override
    {
        return AColonne == 0 ? QStringLiteral("Cours") : QStringLiteral("Remarque");
    }
    QString GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override
    {
        if (ALigne < 0 || ALigne >= NombreLignesHauteurs) return {};
        const TLigneHauteur& l = LignesHauteurs[ALigne];
        // line 2: the remark spans both columns
        if (ALigne == 2) return QString::fromUtf8(l.Remarque);
        return QString::fromUtf8(AColonne == 0 ? l.Cours : l.Remarque);
    }
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override
    {
        if (ALigne == 2) AOptions.ColsContenuAFusionner = {0, 1};
        if (ALigne == 3) AOptions.AppliquerHauteurLigneDefaut = true;
        if (ALigne == 4) AOptions.FAfficherEnHtml = true;
        return true;
    }
};

}   // namespace

void PageHauteursLignesAdaptees(TCanvas& ACanvas)
{
    using O = TypeOptionListeSelec;
    std::unique_ptr<TContenuHauteursGalerie, FreeObjectDeleter> contenu(NewObject<TContenuHauteursGalerie>());
    TitreGalerie(ACanvas, 8, 8,
                 QStringLiteral("Hauteurs adaptées : textes sur plusieurs lignes, fusion, hauteur par défaut, HTML"));
    std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
    l->SetContenu(contenu.get(), {O::cSelecAdapterHauteurLignes});
    l->DefinirColonnes({0, 1}, {140, 200}, {}, {});
    l->DefinirLignesTitre({1.0});
    l->InitialiserListe();
    l->resize(l->GetLargeurIdeale() + 4, 300);
    l->show();
    QApplication::processEvents();
    l->AdapterHauteursLignes();
    QImage image(l->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    l->ListeChoix->Liste()->InvaliderListe();
    l->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    ACanvas.Draw(8, 30, TGraphic(image));
}
