/*
 * Draws two column choosers side by side: one with group levels and a decorator, the other with
 * columns supplied by dynamic sources. PageChoixColonnes obtains each form from a factory, fills
 * it through its interface, then fetches the concrete form to size it, lay it out with Montrer and
 * copy it onto the canvas. TDecorateurGalerie and TSourceNotes are small implementations of the
 * interfaces that the chooser calls back. The page relies on an image cache in the shared
 * extension dictionary and installs a temporary one when there is none.
 */
#include "CommunProduits/Affichage/dialogues/GalerieChoixColonnes.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The parameter order differs from Create: here the title precedes the optional short title,
// whereas Create receives the name, the short title, then the title. Swapping the two would still
// compile, as both are strings.
TypeDescriptifColonne Colonne(const char* ANom, const char* ATitre, bool AVisible, bool ACumulable,
                              const char* ACourt = "")
{
    TypeDescriptifColonne d = TypeDescriptifColonne::Create(QString::fromUtf8(ANom), QString::fromUtf8(ACourt),
                                                            QString::fromUtf8(ATitre), QString(), AVisible, false,
                                                            false, 0, 0);
    d.Cumulable = ACumulable;
    return d;
}

std::vector<TypeDescriptifColonne> ColonnesEleves()
{
    std::vector<TypeDescriptifColonne> c{
        Colonne("classe", "Classe", true, true, "Cl."),      Colonne("groupe", "Groupe", true, true, "Gr."),
        Colonne("nom", "Nom", true, false, "Nom"),           Colonne("prenom", "Prénom", true, false, "Pr."),
        Colonne("naissance", "Date de naissance", false, false, "Né"), Colonne("regime", "Régime", false, true, "Rég."),
        Colonne("option", "Option", true, true, "Opt."),     Colonne("ine", "Numéro INE", false, false, "INE"),
    };
    // These flags go by position, so "nom" must stay third and "classe" first in the list above;
    // inserting a column before them would move the flags to another one.
    c[2].ToujoursVisible = true;
    c[0].Fixe = true;
    return c;
}

// Supplies the chooser with a label at the bottom that shows the column and group counts,
// rewritten each time ColonnesAfficheesModifiees is called.
class TDecorateurGalerie : public TAvecInterfaces<TObjetInterfacable, IDecorateurChoixColonne>
{
    VW_CLASS(TDecorateurGalerie, TObjetInterfacable)
public:
    TDecorateurGalerie() : inherited(true)
    {
        FLibelle = new TVWLabel;
        FLibelle->setFixedHeight(20);
        DefinirAlignement(FLibelle, TAlign::alBottom);
    }
    // If a Qt parent has already deleted the label, the QPointer is null and this delete does
    // nothing; otherwise the decorator still has to free it.
    ~TDecorateurGalerie() override { delete FLibelle.data(); }
    QWidget* GetControle() override { return FLibelle; }
    bool AvecColonnesAffichees() override { return true; }
    void ColonnesAfficheesModifiees(const QStringList& ANoms, int32_t ANombreCumuls) override
    {
        // The label may be gone before the decorator, hence the test. Five names and two levels
        // give "  5 colonnes affichées, 2 niveaux de cumul".
        if (FLibelle)
            FLibelle->SetCaption(QStringLiteral("  %1 colonnes affichées, %2 niveaux de cumul").arg(ANoms.size()).arg(ANombreCumuls));
    }

private:
    QPointer<TVWLabel> FLibelle;
};

// Stands for one family of numbered columns, such as N1 and N2 for the prefix "Note".
class TSourceNotes : public TAvecInterfaces<TObjetInterfacable, IUtilitaireAffichageColonneDynamique,
                                            IUtilitaireAffichageColonneStrFille, IUtilitaireAffichageColonneMinimal>
{
    VW_CLASS(TSourceNotes, TObjetInterfacable)
public:
    TSourceNotes(const QString& ALibelle, const QString& APrefixe) : inherited(true), FLibelle(ALibelle), FPrefixe(APrefixe) {}
    // Only the last character of the name is used, so "N1" becomes "Note 1". One digit is enough
    // because GetNombreMax is 4; a name such as "N10" would give "Note 0".
    QString GetLibelleLong(const QString& ANom) override { return FPrefixe + QLatin1Char(' ') + ANom.right(1); }
    QString GetLibelleCourt(const QString& ANom) override { return ANom; }
    QString GetHint(const QString&) override { return {}; }
    bool EstVisible(const QString&) override { return true; }
    int32_t GetNombreMax() override { return 4; }
    int32_t GetNombre() override { return FNombre; }
    // Besides filling the list, this records ACount as the current number, which GetNombre returns
    // from then on. With the prefix "Absence" and 2 it gives A1 and A2; with 0, an empty list.
    void GetNomsColonnes(QStringList& ANoms, int32_t ACount) override
    {
        ANoms.clear();
        for (int32_t i = 1; i <= ACount; ++i) ANoms << FPrefixe.left(1) + QString::number(i);
        FNombre = ACount;
    }
    void Annuler() override {}
    void Initialiser() override {}
    QString GetLibelle() override { return FLibelle; }

private:
    QString FLibelle, FPrefixe;
    // Starts at 2 to match the two columns per source that the page puts in its own list.
    int32_t FNombre = 2;
};

// Shown and settled: the transfer control places its lists once the form's layout has sized it.
void Montrer(TFicheCPChoixColonne& AFiche)
{
    AFiche.show();
    QCoreApplication::processEvents();
    AFiche.Transfert()->Disposer();
}

} // namespace

void PageChoixColonnes(TCanvas& ACanvas)
{
    // The chooser's pictures and explanation come from the image cache.
    RefPtr<IGestionCacheImages> cache;
    // A registered but null cache counts as absent, so a temporary one is installed in that case
    // too.
    const bool avecCache = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(cache) && cache;
    RefPtr<IGestionCacheImages> propre;
    if (!avecCache) {
        propre = NewObject<TGestionCacheImages>(0, false);
        TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IGestionCacheImages>()}, propre.Get());
    }
    const RefPtr<IInstanciateurFicheChoixColonne> fabrique(NewObject<TInstanciateurFicheCPColonne>());
    {
        TitreGalerie(ACanvas, 8, 8, QStringLiteral("Deux niveaux de cumul, « Groupe » choisie, décorateur en bas"));
        // Declared before r, so on leaving the block the form's reference is released first, while
        // the decorator still exists.
        const RefPtr<IDecorateurChoixColonne> decorateur(NewObject<TDecorateurGalerie>());
        const RefPtr<IFicheCPChoixColonne> r = fabrique->Instancier(nullptr);
        // The decorator is attached before the display is built, so its control is known when the
        // form is put together.
        r->SetDecorateur(decorateur.Get());
        r->ConstruireAffichage(ColonnesEleves(), 4, QStringLiteral("Personnalisation de la liste"), false, 2, 4, true);
        r->AfficherBoutonLargeursParDefaut([] {});
        // f is a borrowed pointer to the form behind r, so it must not be used once r is released.
        TFicheCPChoixColonne* f = TInstanciateurFicheCPColonne::Fiche(r.Get());
        f->Transfert()->ListeDestination()->SelectionnerLigne(2);
        // The row was selected from code, so the buttons are brought into line with it explicitly
        // before the drawing.
        f->Transfert()->MettreAJourBoutons();
        f->resize(560, 430);
        Montrer(*f);
        PoserFiche(ACanvas, *f, 8, 30);
        f->hide();
        // Detaches the decorator while both objects are still alive.
        r->LibererDecorateur();
    }
    {
        TitreGalerie(ACanvas, 590, 8, QStringLiteral("Colonnes dynamiques : une ligne par source"));
        const QList<RefPtr<IUtilitaireAffichageColonneDynamique>> sources{
            RefPtr<IUtilitaireAffichageColonneDynamique>(NewObject<TSourceNotes>(QStringLiteral("Nombre de notes :"), QStringLiteral("Note"))),
            RefPtr<IUtilitaireAffichageColonneDynamique>(NewObject<TSourceNotes>(QStringLiteral("Nombre d'absences :"), QStringLiteral("Absence")))};
        const RefPtr<IFicheCPChoixColonne> r = fabrique->InstancierDynamique(nullptr, sources);
        // The dynamic names must match those produced by GetNomsColonnes: N1 and N2 for "Note", A1
        // and A2 for "Absence". A1 is hidden, so one source has a column on each side.
        std::vector<TypeDescriptifColonne> c{Colonne("nom", "Nom", true, false), Colonne("classe", "Classe", true, true),
                                             Colonne("N1", "Note 1", true, false), Colonne("N2", "Note 2", true, false),
                                             Colonne("A1", "Absence 1", false, false), Colonne("A2", "Absence 2", true, false)};
        r->ConstruireAffichage(c, 1, QStringLiteral("Personnalisation de la liste"), true, 0, 0, false);
        TFicheCPChoixColonne* f = TInstanciateurFicheCPColonne::Fiche(r.Get());
        f->resize(520, 430);
        Montrer(*f);
        PoserFiche(ACanvas, *f, 590, 30);
        f->hide();
    }
    // Only a cache installed by this page is removed; one that was already registered stays. Both
    // blocks have ended by now, so their references to the forms are released first.
    if (propre) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}
