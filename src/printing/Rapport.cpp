/*
 * Runs a print job: it lays out the registered printables on recorded pages and lets the chosen
 * target output them. Lancer needs a target set by SetCibleRapport. It generates the pages if
 * there are none, drops their canvases, starts the target and frees everything. During generation,
 * ImprimerSource asks each printable for a block size, reserves the place with GetBloc, has it
 * drawn and gives it back with ReleaseBloc, opening a page when room runs out. The block object
 * and the free position are shared by the whole report, so one block is held at a time.
 */
#include "printing/Rapport.h"
#include "core/ResourceString.h"
#include "core/execution/Progression.h"
#include "printing/DessinImp.h"

#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(SBlocVerrouille, "Bloc verrouillé demandé pour impression");
VW_RESOURCESTRING(SInterruptionUtilisateur, "Interruption impression utilisateur");
VW_RESOURCESTRING(SCreationArchives, "Création des archives...");
VW_RESOURCESTRING(SAucuneGenerationEnCours, "Aucune génération de pages en cours : les unités d'impression ne peuvent pas être converties");
VW_RESOURCESTRING(SAucuneCible, "Aucune sortie n'est choisie pour l'impression");
VW_RESOURCESTRING(SPageSansPlace, "La page n'a pas la place d'un bloc.");

namespace {
int32_t Gouttiere(const TGouttieres* AGouttieres, int32_t APosition, const TConvertisseurUnitesImp& AConv)
{
    return AGouttieres ? AGouttieres->GetPixels(APosition, AConv) : 0;
}
} // namespace

// --- generation context

const TConvertisseurUnitesImp& TContexteGeneration::Convertisseur() const
{
    // The converter is put in place by GenererPages and removed by LibererPages. Outside that span
    // no resolution is known, so lengths cannot be turned into pixels.
    if (!FConvertisseur) throw EExceptionImpression(LoadResString(SAucuneGenerationEnCours));
    return *FConvertisseur;
}

// --- printable

TImprimable::TImprimable(TRapport* ARapport) : TObjetInterfacable(false), FRapport(ARapport)
{
    if (FRapport) FRapport->Enregistrer(this);
}

TImprimable::~TImprimable()
{
    Liberer();
    if (FRapport) FRapport->Desenregistrer(this);
}

const TConvertisseurUnitesImp& TImprimable::Convertisseur() const
{
    return FRapport->Convertisseur();
}

bool TImprimable::ModelesEntetePiedAChanger()
{
    const auto aChanger = [](const RefPtr<IModeleEntetePied>& AModele, uint32_t AIdent) {
        // Without a model, a change is needed if the options name one: identifier 12 gives true
        // and 0 gives false. With a model in place, a different identifier gives true, including
        // 0, which stands for no model.
        if (!AModele) return AIdent != 0;
        return AModele->Identifiant() != AIdent;
    };
    return aChanger(ModeleEntete, FOptions->IdentModeleEnteteEtab) || aChanger(ModelePied, FOptions->IdentModelePied);
}

TSize TImprimable::GetTailleBloc(bool APageVierge, bool AModeRenvois, TypeOptionsBloc& AOptionsBloc)
{
    (void)APageVierge;
    (void)AModeRenvois;
    // By default a printable takes the whole body of the page as a fixed block, so ImprimerSource
    // does not shrink it to the height used.
    AOptionsBloc = obBlocFixe;
    return FRapport->DecoupageRegulierDeLaPage(1, 1, FOptions->GouttieresBlocs);
}

void TImprimable::Preparer()
{
    if (const RefPtr<IProgression>& p = FRapport->Progression) {
        p->SetValeurMin(0);
        p->SetValeur(0);
        p->SetValeurMax(0);
    }
    Liberer();
    // Both models are dropped together even if one identifier changed, and CreerModelesEntetePied
    // has to build both. When nothing changed they are reused from one source to the next.
    if (ModelesEntetePiedAChanger()) {
        ModeleEntete = nullptr;
        ModelePied = nullptr;
        CreerModelesEntetePied();
    }
}

bool TImprimable::DoitImprimerRenvois()
{
    // Delegated references count as none here and in ResteAImprimer. The two tests have to agree,
    // or the loop in ImprimerSource would wait for references that nobody prints.
    if (!ARenvois() || FOptions->RenvoisSontDelegues) return false;
    switch (FOptions->GestionRenvois) {
    case TypeGestionRenvoisImp::impRenvoisSousBloc:
    case TypeGestionRenvoisImp::impRenvoisApresPage: return true;
    // Accumulated references wait for the end: while data remains this is false, so page changes
    // do not bring them out.
    case TypeGestionRenvoisImp::impRenvoisCumulesALaFin: return EstTermine();
    case TypeGestionRenvoisImp::impRenvoisAucun: return false;
    }
    return false;
}

void TImprimable::LireOptions(const TProprietes& AProprietes)
{
    FOptions->LireProps(AProprietes.GetAvecException(QStringLiteral("OptionsImprimable")).VersProprietes());
}

void TImprimable::EcrireOptions(TProprietes& AProprietes)
{
    TProprietes sous;
    FOptions->EcrireProps(sous);
    AProprietes.Ajouter(QStringLiteral("OptionsImprimable"), TProprietes::TypeValeurProp(sous));
}

void TImprimable::AppliquerModelesEntetePied()
{
    const RefPtr<IContexteModeles> contexte = Interroger<IContexteModeles>(static_cast<IInterface*>(this));
    if (!contexte) return;
    IInterface* objet = contexte->ContexteModeles();
    if (!objet) return;
    if (ModeleEntete) ModeleEntete->PrendreContexte(objet);
    if (ModelePied) ModelePied->PrendreContexte(objet);
}

TPrinterOrientation TImprimable::GetOrientation()
{
    // The orientation saved when generation began, not FOptions->Orientation, which NouvellePage
    // overwrites. A landscape printable in a portrait report thus does not turn the ones after it.
    return FRapport->FSauvegardeOrientation;
}

bool TImprimable::ResteAImprimer()
{
    // ImprimerSource loops on this, so a printable has to end up with EstTermine true and, unless
    // references are delegated, ARenvois false.
    return !EstTermine() || (ARenvois() && !FOptions->RenvoisSontDelegues);
}

int32_t TImprimable::HauteurPiedPersonnalise(TCanvas& ACanvas, int32_t ALargeur)
{
    return ModelePied ? ModelePied->Hauteur(ACanvas, ALargeur) : 0;
}

void TImprimable::DessinerPiedPersonnalise(TCanvas& ACanvas, const TRect& ARect)
{
    if (ModelePied) ModelePied->Dessiner(ACanvas, ARect);
}

TRect TImprimable::RetrecirParMarges(const TRect& ARect, bool AHorizontalement, bool AVerticalement) const
{
    const TConvertisseurUnitesImp& c = Convertisseur();
    TRect r = ARect;
    if (AHorizontalement) {
        r.Left += FOptions->MargesTexte.GetPixels(0, c);
        // The right edge never passes the left one. With a width of 10 and margins of 8 and 8,
        // Left is 8 and Right is max(8, 2) = 8: an empty rectangle and not an inverted one.
        r.Right = std::max(r.Left, r.Right - FOptions->MargesTexte.GetPixels(2, c));
    }
    if (AVerticalement) {
        r.Top += FOptions->MargesTexte.GetPixels(1, c);
        r.Bottom = std::max(r.Top, r.Bottom - FOptions->MargesTexte.GetPixels(3, c));
    }
    return r;
}

void TImprimable::EcrireTexteDansMarges(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte,
                                        int32_t AAlignHoriz, int32_t AAlignVert, bool ACouperSiDepasse,
                                        const QString& ATexteCoupure) const
{
    const TRect r = RectDansMarges(ARect);
    if (r.IsEmpty()) return;
    TDessinImp::EcrireTexte(ACanvas, r, ATexte, AAlignHoriz, AAlignVert, ACouperSiDepasse, ATexteCoupure);
}

// --- report: life

TRapport::TRapport() : FOptions(std::make_unique<TOptionsRapport>())
{
    // Gives GetOrientation a meaningful answer before the first generation.
    FSauvegardeOrientation = FOptions->Orientation;
}

TRapport::~TRapport()
{
    // each printable unregisters itself
    const std::vector<TImprimable*> imprimables = FImprimables;
    // The loop runs on a copy because each destroyed printable erases itself from FImprimables,
    // which would invalidate an iterator on the original.
    for (TImprimable* i : imprimables) FreeObject(i);
    ViderSourcesImprimable();
    // Canvases go before the pictures they record into, here and in the other methods that release
    // pages.
    FCanvasTampon.reset();
    FMetafileTampon.reset();
    FListeCanevasPages.clear();
    FListePages.clear();
    FListeCibles.Vider();
}

void TRapport::Enregistrer(TImprimable* AImprimable)
{
    // A second registration is ignored. The order of registration is the printing order, and it
    // also gives the numbers under which options are saved.
    if (std::find(FImprimables.begin(), FImprimables.end(), AImprimable) == FImprimables.end())
        FImprimables.push_back(AImprimable);
}

void TRapport::Desenregistrer(TImprimable* AImprimable)
{
    std::erase(FImprimables, AImprimable);
    // Keeps the report from pointing at a destroyed printable.
    if (FImprimableCourant == AImprimable) FImprimableCourant = nullptr;
}

void TRapport::SetCibleRapport(TCibleRapport* ACibleRapport, TypeCibleRapport ATypeCibleRapport)
{
    FCibleCourante = ACibleRapport;
    FTypeCibleCourante = ATypeCibleRapport;
}

QPaintDevice* TRapport::PrinterHandle()
{
    // The handle is looked up again outside generation and frozen during it. GenererPages calls
    // this just before raising the flag, so a job keeps one device from its first page to its
    // last.
    if (!FGenerationEnCours) FPrinterHandle = TConvertisseurUnitesImp::GetPrinterHandle();
    return FPrinterHandle;
}

// --- running

bool TRapport::Lancer()
{
    if (!FCibleCourante) throw EExceptionImpression(LoadResString(SAucuneCible));
    std::vector<IInterface*> gardes;
    // What each mail source wants put back after printing is collected before the run, while
    // FSourcesImprimable still holds the original sources.
    for (TSourceImprimable* s : FSourcesImprimable)
        if (const RefPtr<ISourceCourrier> courrier = Interroger<ISourceCourrier>(static_cast<IInterface*>(s)))
            gardes.push_back(courrier->SourceApresImpression());
    bool resultat = false;
    try {
        try {
            // Pages that already exist are reused. The calendar and publication targets get no
            // pages generated for them here.
            if (FListePages.empty() && FTypeCibleCourante != TypeCibleRapport::impCibleICAL
                && FTypeCibleCourante != TypeCibleRapport::impCiblePublication) {
                GenererPages();
                ValiderGenerationPage();
            }
            resultat = FCibleCourante->Lancer();
        } catch (...) {
            // Sources are put back on failure as well, before the exception goes on. The outer
            // handler then frees the pages, and it also covers a failure while creating archives.
            RestaurerSources(gardes);
            throw;
        }
        RestaurerSources(gardes);
        // Archives are made after a successful output and before LibererPages, so the pages are
        // still there for them.
        if (EstImpressionArchivee() && resultat) {
            if (Progression) {
                TVWPatienceOptions o = Progression->GetOptions();
                o.Inclure(TVWPatienceOption::VWPOChiffreProgression);
                Progression->SetOptions(o);
            }
            TitreInfoProgression(LoadResString(SCreationArchives));
            CreerArchives();
        }
    } catch (...) {
        LibererPages();
        throw;
    }
    LibererPages();
    return resultat;
}

void TRapport::RestaurerSources(const std::vector<IInterface*>& AGardes)
{
    // With nothing to put back, the current sources stay in the list and remain owned by the
    // report.
    if (AGardes.empty()) return;
    // A kept object may be the source itself: it is not freed, only put back.
    std::vector<TSourceImprimable*> remises;
    for (IInterface* i : AGardes)
        if (auto* s = dynamic_cast<TSourceImprimable*>(i)) remises.push_back(s);
    // Example: with sources A and B and kept objects A and C, B is freed and the list becomes A,
    // C. Testing against the kept objects first is what stops A from being destroyed and then
    // listed again.
    for (TSourceImprimable* s : FSourcesImprimable)
        if (std::find(remises.begin(), remises.end(), s) == remises.end()) FreeObject(s);
    FSourcesImprimable.clear();
    // Two sources may hand back the same object. Listing it twice would have
    // ViderSourcesImprimable free it twice.
    for (TSourceImprimable* s : remises)
        if (std::find(FSourcesImprimable.begin(), FSourcesImprimable.end(), s) == FSourcesImprimable.end())
            FSourcesImprimable.push_back(s);
}

void TRapport::LancerApercu()
{
    // Raised before the target runs, so that whatever it calls can tell a preview from a print.
    EstApercu = true;
    FCibleCourante->GenererApercu();
    // Once the canvases are gone, GetCanvasApercu returns null for each page, while GetPageApercu
    // still gives the pictures.
    ValiderGenerationPage();
}

void TRapport::LibererApercu()
{
    EstApercu = false;
    FCibleCourante->LibererApercu();
}

void TRapport::SetRangePage(int32_t APremierePage, int32_t ADernierePage)
{
    if (!FCibleCourante) return;
    FCibleCourante->Documents().SetPremierePage(APremierePage);
    FCibleCourante->Documents().SetDernierePage(ADernierePage);
}

void TRapport::GenererPages()
{
    if (!FCibleCourante) throw EExceptionImpression(LoadResString(SAucuneCible));
    FCibleCourante->DebutGeneration();
    // The converter comes from the target, after DebutGeneration has run, and must be there before
    // GenererContenu, whose layout measures in pixels.
    FContexte.Remplacer(FCibleCourante->CreerConvertisseur());
    PrinterHandle();
    FGenerationEnCours = true;
    try {
        GenererContenu(false);
    } catch (...) {
        // The flag falls first so that PrinterHandle looks up the device again later. When the
        // call comes from Lancer, its handler runs LibererPages a second time, so that method and
        // FinGeneration of the target have to bear being called twice.
        FGenerationEnCours = false;
        LibererPages();
        throw;
    }
    FGenerationEnCours = false;
}

void TRapport::ValiderGenerationPage()
{
    FCanvasTampon.reset();
    FListeCanevasPages.clear();
}

void TRapport::LibererPages()
{
    // A block still held after an exception is forgotten here. Otherwise the first GetBloc of the
    // next job would refuse to work.
    FBlocEstReserve = false;
    FCanvasTampon.reset();
    FMetafileTampon.reset();
    FListeCanevasPages.clear();
    FListePages.clear();
    FContexte.Liberer();
    FImprimableCourant = nullptr;
    if (FCibleCourante) {
        FCibleCourante->FinGeneration();
        FCibleCourante->Documents().Clear();
    }
}

// --- content

void TRapport::GenererContenu(bool APageVide)
{
    // An empty page is laid out and opened without printing any data. Preparer does not run on
    // this path, so the header and footer models are created here when they need it.
    if (APageVide) {
        if (!FImprimables.empty()) {
            FImprimableCourant = FImprimables.front();
            if (FImprimableCourant->ModelesEntetePiedAChanger()) FImprimableCourant->CreerModelesEntetePied();
        }
        MiseEnPage();
        NouvellePage(true);
        FImprimableCourant = nullptr;
        return;
    }
    FReservationRectsNumeroPage.Vider();
    // NouvellePage overwrites the orientation and MiseEnPage the paper size. Both are saved here
    // and restored on the normal path and on the exception path, so one job does not alter the
    // options of the next.
    FSauvegardeOrientation = FOptions->Orientation;
    const TSize papier = FTaillePapier;
    // State shared with ImprimerSource: FImprime tells whether the last block was printed, FVierge
    // whether the current page is still blank, FRenvois whether references are being printed, and
    // FSupprimee whether the last page was removed.
    FImprime = true;
    FVierge = true;
    FRenvois = false;
    FSupprimee = false;
    bool some = false;
    try {
        if (!FSourcesImprimable.empty()) {
            // A copy keeps the loop valid if printing a source changes the list of the report.
            const std::vector<TSourceImprimable*> sources = FSourcesImprimable;
            for (TSourceImprimable* s : sources) {
                try {
                    // The call stands on the left of the operator on purpose: with "some ||"
                    // first, the sources after the first success would be skipped.
                    some = ImprimerSource(s) || some;
                } catch (const EAbortImpressionSource&) {
                    // Abandons this source and goes on with the next. Its block must not stay
                    // reserved, and its interrupted run does not count as printed data in "some".
                    LibererBlocTenu(false);
                }
            }
        } else {
            // Without sources, each printable runs once and receives a null source.
            some = ImprimerSource(nullptr);
        }
        LibererBlocTenu(false);
        // Not one printed block is an error and not an empty document. GenererPages then frees the
        // pages opened so far.
        if (!some) throw EExceptionImpressionAucuneDonnee();
        if (!FListePages.empty() && !FSupprimee && (!FVierge || FImprime)) TerminerPage();
        // Numbering waits until all pages exist, since the total is not known before.
        NumeroterPages();
        FReservationRectsNumeroPage.Vider();
    } catch (...) {
        FOptions->Orientation = FSauvegardeOrientation;
        FTaillePapier = papier;
        throw;
    }
    FOptions->Orientation = FSauvegardeOrientation;
    FTaillePapier = papier;
}

void TRapport::LibererBlocTenu(bool AEstResteVierge)
{
    if (!FBlocEstReserve) return;
    // ReleaseBloc sets the pointer it receives to null, so it is given a local one.
    TBlocImpression* b = &FBloc;
    ReleaseBloc(b, AEstResteVierge);
}

TBlocImpression* TRapport::DemanderBloc(TImprimable& AImprimable, TSize& ATaille, TypeOptionsBloc& AOptions)
{
    // The size depends on the state of the page, so this runs again after each change of FVierge
    // or FRenvois. The result is null when the block does not fit.
    ATaille = AImprimable.GetTailleBloc(FVierge, FRenvois, AOptions);
    return GetBloc(&AImprimable.Options().GouttieresBlocs, ATaille, (AOptions & obForcerAGauche) != 0);
}

bool TRapport::ImprimerSource(TSourceImprimable* ASource)
{
    bool resultat = false;
    const std::vector<TImprimable*> imprimables = FImprimables;
    for (size_t i = 0; i < imprimables.size(); ++i) {
        TImprimable* imp = imprimables[i];
        // The page is closed while the printable that filled it is still the current one.
        // NouvellePage leaves this out for a printable at its beginning.
        if (!FListePages.empty() && !FSupprimee) TerminerPage();
        FImprimableCourant = imp;
        imp->FSource = ASource;
        if (!imp->AccepteSource(ASource)) continue;
        imp->Preparer();
        // Must be set before NouvellePage, which then redoes the layout for the new printable.
        imp->FEnDebut = true;
        try {
            if (FListePages.empty()) {
                // NouvellePage calls DebutPage from the second page on, so the first page of a job
                // gets its own call here.
                NouvellePage(true);
                MiseEnPage();
                // Without a source, each printable starts on a new page. With one, a new page
                // comes if the source asks for it at its first printable, or if the orientation
                // changes on a page already used. Otherwise printing continues below what is
                // there.
                DebutPage();
            } else if (!ASource || (ASource->NouvellePage && i == 0)
                       || (!FVierge && imp->GetOrientation() != FOptions->Orientation)) {
                LibererBlocTenu(false);
                FImprime = false;
                FVierge = true;
                FRenvois = false;
                NouvellePage(true);
            }
            if (i == 0 && ASource) ASource->PremierePagePaysage = imp->GetOrientation() == TPrinterOrientation::poLandscape;

            const TGouttieres& gouttieres = imp->Options().GouttieresBlocs;
            while (imp->ResteAImprimer()) {
                TypeOptionsBloc options = 0;
                TSize taille = imp->GetTailleBloc(FVierge, FRenvois, options);
                // A skipped item takes no place. Clearing FImprime matters if all items are
                // skipped: the page is then still blank and is removed after the loop.
                if ((options & obSauter) && !FRenvois && !imp->EstTermine()) {
                    FImprime = false;
                    imp->PasserALaSuite();
                    continue;
                }
                TBlocImpression* bloc = GetBloc(&gouttieres, taille, (options & obForcerAGauche) != 0);
                // Data is finished but references remain and the page is blank. The block measured
                // for data is handed back as unused, which restores the free position, and a new
                // one is asked for with the size of the references.
                if (imp->EstTermine() && FVierge && imp->DoitImprimerRenvois()) {
                    if (bloc) ReleaseBloc(bloc, true);
                    FRenvois = true;
                    taille = imp->GetTailleBloc(FVierge, true, options);
                    bloc = GetBloc(&gouttieres, taille, (options & obForcerAGauche) != 0);
                } else if (!FVierge && (!bloc || (options & obNouvellePageAvant))) {
                    if (bloc) ReleaseBloc(bloc, false);
                    NouvellePage(false);
                    FVierge = true;
                    FRenvois = imp->DoitImprimerRenvois();
                    bloc = DemanderBloc(*imp, taille, options);
                }
                if (!bloc) {
                    // larger than a whole page: the printable gets the whole page
                    taille = DecoupageRegulierDeLaPage(1, 1, gouttieres);
                    bloc = GetBloc(&gouttieres, taille, false);
                }
                // Set for each block because a new page brings a new canvas.
                if (bloc) bloc->Canvas()->Font.Name = imp->Options().Police.Nom;
                // Applies when obHauteurMinimale is the sole option. If the content needs 80 and
                // the block has 50, it moves to a new page. On a blank page the test is left out,
                // as another page would offer no more.
                if (bloc && options == obHauteurMinimale && !FVierge && imp->HauteurMinimale(*bloc) > taille.cy) {
                    ReleaseBloc(bloc, false);
                    NouvellePage(false);
                    FVierge = true;
                    FRenvois = imp->DoitImprimerRenvois();
                    bloc = DemanderBloc(*imp, taille, options);
                }
                // Not even a whole blank page: asking again would never end.
                if (!bloc && FVierge) throw EExceptionImpressionImpossibleEspace(LoadResString(SPageSansPlace));
                if (!bloc) continue;

                if (FRenvois) {
                    imp->ImprimerRenvois(*bloc, !imp->Options().EstRenvoisParBloc);
                    FImprime = true;
                } else if (imp->EstTermine()) {
                    FImprime = true;
                } else {
                    try {
                        FImprime = imp->Imprimer(*bloc, FVierge);
                    } catch (const EExceptionImpressionErreur&) {
                        // The faulty item is dropped: PasserALaSuite still runs, its place is
                        // handed back and printing goes on. Other exceptions end the whole
                        // printable.
                        FImprime = false;
                    }
                    imp->PasserALaSuite();
                }
                // From the first block on, NouvellePage closes the previous page itself.
                imp->FEnDebut = false;
                if (FImprime) {
                    resultat = true;
                    FVierge = false;
                    // Has to come before ReleaseBloc, which nulls the pointer.
                    if (!(options & obBlocFixe)) AppliquerBlocAdaptatif(*bloc);
                    ReleaseBloc(bloc, false);
                } else {
                    // Returning the block as blank lets the next item take the same place instead
                    // of leaving a hole.
                    ReleaseBloc(bloc, true);
                }
            }
            // The last attempt printed nothing and the page is still blank, so it is dropped. Any
            // page before it has content, hence FVierge becoming false when one remains.
            FSupprimee = !FImprime && FVierge;
            if (FSupprimee) {
                SupprimerDernierePage();
                LibererBlocTenu(false);
                FImprime = true;
                if (!FListePages.empty()) FVierge = false;
            }
        } catch (...) {
            LibererBlocTenu(false);
            imp->Terminer();
            throw;
        }
        imp->Terminer();
    }
    // For double-sided printing of several sources in one document, an odd count gets a blank back
    // page. After 3 pages, a fourth is added and the next source starts on page 5, a front side.
    if (FCibleCourante && !FCibleCourante->OptionsCible().UnDocumentParRessource && FOptions->GestionRectoVerso
        && FSourcesImprimable.size() > 1 && NumeroDernierePage() % 2 == 1)
        NouvellePageBlanche();
    return resultat;
}

// --- pages

void TRapport::NouvellePage(bool APremierePage)
{
    FPremierePage = APremierePage;
    bool orientationChangee = false;
    if (FImprimableCourant) {
        // Closing comes before the change of orientation, so the old page is finished with its own
        // layout.
        if (!FListePages.empty() && !FImprimableCourant->EnDebut()) TerminerPage();
        const TPrinterOrientation o = FImprimableCourant->GetOrientation();
        orientationChangee = o != FOptions->Orientation;
        FOptions->Orientation = o;
        // The target must know the orientation before CreerPage, which gives the new page its
        // picture and canvas.
        FCibleCourante->ChangerOrientation(o);
    }
    std::unique_ptr<QPicture> page;
    std::unique_ptr<TCanvas> canvas;
    FCibleCourante->CreerPage(page, canvas);
    if (!page || !canvas) throw EExceptionImpression(LoadResString(SAucuneCible));
    FListePages.push_back(std::move(page));
    FListeCanevasPages.push_back(std::move(canvas));
    // Remembers where the previous page stopped, so that SupprimerDernierePage can resume there.
    FDernierePagePosBlocLibre = FPosBlocLibre;
    FDernierePagePosLigneLibreY = FPosLigneLibreY;
    // The layout is recomputed for a new orientation or a new printable. Otherwise DebutPage
    // reuses the body saved by the last MiseEnPage.
    if (orientationChangee || (FImprimableCourant && FImprimableCourant->EnDebut())) MiseEnPage();
    if (FListePages.size() > 1) DebutPage();
}

void TRapport::NouvellePageBlanche()
{
    // The added page goes through neither MiseEnPage nor DebutPage, so the free position and the
    // body of the page before it are unchanged.
    if (!FListePages.empty()) TerminerPage();
    std::unique_ptr<QPicture> page;
    std::unique_ptr<TCanvas> canvas;
    FCibleCourante->CreerPage(page, canvas);
    if (!page || !canvas) throw EExceptionImpression(LoadResString(SAucuneCible));
    FListePages.push_back(std::move(page));
    FListeCanevasPages.push_back(std::move(canvas));
}

void TRapport::SupprimerDernierePage()
{
    if (FListePages.empty()) return;
    // the picture of a dropped n-up page goes with it
    FCanvasTampon.reset();
    FMetafileTampon.reset();
    if (!FListeCanevasPages.empty()) FListeCanevasPages.pop_back();
    FListePages.pop_back();
    // -1 means that no position was saved, so the current one is kept.
    if (FDernierePagePosLigneLibreY != -1) {
        FPosBlocLibre = FDernierePagePosBlocLibre;
        FPosLigneLibreY = FDernierePagePosLigneLibreY;
    }
}

int32_t TRapport::HauteurLigneCopyright() const
{
    const TConvertisseurUnitesImp& c = Convertisseur();
    const int32_t h = FOptions->PolicePied.TailleMinEnPixels(c);
    // A zero size would give a line without height. One pica, a sixth of an inch, replaces it: 50
    // pixels at 300 per inch.
    return h > 0 ? h : c.PicasEnPixelsY(1);
}

void TRapport::MiseEnPage()
{
    const TConvertisseurUnitesImp& c = Convertisseur();
    TOptionsRapport& o = *FOptions;
    const int32_t hEntete = o.EnTetePagePresente() ? o.PoliceEntete.TailleSouhaiteeEnPixels(c) : 0;
    const int32_t hPied = o.PolicePied.TailleSouhaiteeEnPixels(c);
    // Header and footer heights are stored in pixels at the top and bottom positions. SetPixels
    // changes the unit of the whole object, so the other sides must not be read as centimetres
    // afterwards.
    o.TaillesEnteteEtPied.SetPixels(1, hEntete);
    o.TaillesEnteteEtPied.SetPixels(3, hPied);

    TSize papier;
    FCibleCourante->GetTaillePapier(papier);
    // Whole millimetres, rounded down: 209.97 is kept as 209.
    FTaillePapier = {int32_t(std::floor(c.PixelsEnMillimetresX(papier.cx))), int32_t(std::floor(c.PixelsEnMillimetresY(papier.cy)))};

    const TypeGrilleBlocs grille = TRepartiteurBloc::RepartirBlocs(o.NbRepetitionsPourMassicotage,
                                                                   o.Orientation == TPrinterOrientation::poLandscape);
    // When a sheet carries several copies, the layout is worked out for one cell. Margins are
    // divided by the same grid: 100 pixels over 2 columns leave 50.
    const TSize piece{papier.cx / grille.Colonnes, papier.cy / grille.Lignes};
    const int32_t gauche = o.MargesPage.GetPixels(0, c) / grille.Colonnes;
    const int32_t droite = o.MargesPage.GetPixels(2, c) / grille.Colonnes;
    const int32_t haut = o.MargesPage.GetPixels(1, c) / grille.Lignes;
    const int32_t bas = o.MargesPage.GetPixels(3, c) / grille.Lignes;
    const TMarges& np = FCibleCourante->OptionsCible().MargesNonImprimable();
    const int32_t npG = np.GetPixels(0, c), npH = np.GetPixels(1, c), npD = np.GetPixels(2, c), npB = np.GetPixels(3, c);
    // The wider of the page margin and the non-printable strip applies, not their sum: 60 and 40
    // give 60.
    int32_t largeur = piece.cx - std::max(droite, npD);
    int32_t hauteur = piece.cy - std::max(bas, npB);
    TPoint origine;
    if (FCibleCourante->GetAvecMargesMaileva()) {
        origine = {std::max({gauche, npG, 0}), std::max({haut, npH, 0})};
        largeur -= origine.X;
        hauteur -= origine.Y;
        FTaillePage = {largeur, hauteur};
    } else {
        // the canvas's origin is the printable corner
        origine = {std::max(gauche - npG, 0), std::max(haut - npH, 0)};
        largeur -= origine.X + npG;
        hauteur -= origine.Y + npH;
        FTaillePage = {std::min(FTaillePage.cx, largeur), std::min(FTaillePage.cy, hauteur)};
    }
    // The buffer was made for the previous layout. DebutPage creates another one if copies are
    // repeated.
    FCanvasTampon.reset();
    FMetafileTampon.reset();
    if (TCanvas* canvas = CanevasCourant()) {
        const int32_t min = o.PolicePied.TailleMinEnPixels(c);
        // The custom footer is measured with the small footer font, so the font must be set before
        // the call. Before the first page there is no canvas and the height counts as 0.
        canvas->Font.Height = -(min > 0 ? min : c.PicasEnPixelsY(1));
        FHauteurPiedDePagePersonnalise =
            FImprimableCourant ? FImprimableCourant->HauteurPiedPersonnalise(*canvas, origine.X + largeur) : 0;
    } else {
        FHauteurPiedDePagePersonnalise = 0;
    }
    FHauteurReelPiedPage = std::max(hPied, HauteurLigneCopyright() * (o.AvecCopyright ? 1 : 0)
                                               + hPied * int32_t(o.Pied.size()) * (o.AvecPied ? 1 : 0)
                                               + FHauteurPiedDePagePersonnalise + o.MargePiedPage.GetPixels(1, c));
    // The body starts under the header and loses both header and footer from its height.
    origine.Y += hEntete;
    FTaillePage.cy -= hEntete + FHauteurReelPiedPage;
    FOriginePage = origine;
    // DebutPage restarts each page from this copy, so a change made to the body during one page
    // does not reach the next.
    FOriginePourNouvellePage = origine;
    FTaillePourNouvellePage = FTaillePage;
    ReinitialiserPositions();
}

void TRapport::ReinitialiserPositions()
{
    FPosBlocLibre = FOriginePage;
    FPosLigneLibreY = FOriginePage.Y;
    // -1 tells ReleaseBloc that there is no earlier position to return to.
    FAnciennePosLigneLibreY = -1;
}

void TRapport::DebutPage()
{
    if (FOptions->NbRepetitionsPourMassicotage > 1) {
        // Repeated copies are drawn once into this buffer. While it exists, CanevasCourant returns
        // its canvas and not that of the page.
        FCibleCourante->CreerPage(FMetafileTampon, FCanvasTampon);
        // The buffer canvas takes over the font of the page canvas, so both draw alike.
        if (FCanvasTampon) FCanvasTampon->Font = FListeCanevasPages.back()->Font;
    }
    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    ReinitialiserPositions();
    if (FImprimableCourant) {
        // The whole body is lent as one block while the printable prepares its page. It must be
        // free at this point, so nothing may hold a block when a page is opened.
        TBlocImpression* bloc = GetBloc(nullptr, FTaillePage, false);
        if (bloc) {
            FImprimableCourant->AppliquerModelesEntetePied();
            FImprimableCourant->PreparerPage();
            FImprimableCourant->DebutPage(*bloc, FOriginePage, FTaillePage);
            // Reserving that block moved the free position to the bottom of the body. This puts it
            // back at the top, so the data does not start on a full page.
            ReinitialiserPositions();
            ReleaseBloc(bloc, false);
        }
    }
}

// --- blocks

TBlocImpression* TRapport::GetBloc(const TGouttieres* AGouttieres, TSize ATailleBloc, bool AForceAGauche)
{
    // FBloc is a single object. A second request would change the block someone is still drawing
    // in.
    if (FBlocEstReserve) throw EExceptionImpression(LoadResString(SBlocVerrouille));
    const TConvertisseurUnitesImp& c = Convertisseur();
    const int32_t gx = Gouttiere(AGouttieres, 0, c), gy = Gouttiere(AGouttieres, 1, c);
    FAnciennePosBlocLibre = FPosBlocLibre;
    FAnciennePosLigneLibreY = FPosLigneLibreY;
    const int32_t droiteCorps = FOriginePage.X + FTaillePage.cx;
    const int32_t basCorps = FOriginePage.Y + FTaillePage.cy;
    TRect r;
    // A gutter separates blocks but is not added at the edge of the body. In a body 1000 wide with
    // gutters of 10, blocks 400 wide take 0 to 400, then 410 to 810. The third would end at 1220
    // and goes to the next line.
    r.Left = FPosBlocLibre.X + (FPosBlocLibre.X > FOriginePage.X ? gx : 0);
    r.Top = FPosBlocLibre.Y + (FPosBlocLibre.Y > FOriginePage.Y ? gy : 0);
    r.Right = r.Left + ATailleBloc.cx;
    r.Bottom = r.Top + ATailleBloc.cy;
    if (AForceAGauche || r.Right > droiteCorps || r.Bottom > basCorps) {
        r.Left = FOriginePage.X;
        // The next line starts under the lowest block of the current one: after blocks 200 high,
        // at 200 + 10 = 210.
        r.Top = FPosLigneLibreY + (FPosLigneLibreY > FOriginePage.Y ? gy : 0);
        r.Right = r.Left + ATailleBloc.cx;
        r.Bottom = r.Top + ATailleBloc.cy;
        if (r.Right > droiteCorps || r.Bottom > basCorps) {
            // Nothing was reserved and the free position has not moved. The caller opens a page or
            // asks for a smaller block.
            FAnciennePosLigneLibreY = -1;
            return nullptr;
        }
        // Y is stored without the gutter, because the next call adds it: 200 here gives 210 again,
        // so neighbours line up.
        FPosBlocLibre = {r.Right, FPosLigneLibreY};
        FPosLigneLibreY = r.Bottom;
    } else {
        FPosBlocLibre.X = r.Right;
        FPosLigneLibreY = std::max(FPosLigneLibreY, r.Bottom);
    }
    TCanvas* canvas = CanevasCourant();
    // Removes the clipping left by the previous block, which would hide the new one.
    canvas->SelectClipRect(std::nullopt);
    FBloc.Reset(canvas, r);
    FBlocEstReserve = true;
    return &FBloc;
}

void TRapport::ReleaseBloc(TBlocImpression*& ABloc, bool AEstResteVierge)
{
    FBlocEstReserve = false;
    // An unused block gives its place back, so the next request starts from the same position. A
    // used one erases the saved position, so it can no longer be undone.
    if (AEstResteVierge) {
        if (FAnciennePosLigneLibreY != -1) {
            FPosBlocLibre = FAnciennePosBlocLibre;
            FPosLigneLibreY = FAnciennePosLigneLibreY;
        }
    } else {
        FAnciennePosLigneLibreY = -1;
    }
    // Sets the caller's pointer to null, so a released block cannot be used by mistake.
    ABloc = nullptr;
}

void TRapport::AppliquerBlocAdaptatif(TBlocImpression& ABloc)
{
    // The line ends where the drawing stopped and not at the reserved height: a block starting at
    // 210 with 200 reserved and 120 used moves the next line to 330 instead of 410.
    FPosLigneLibreY = ABloc.Rect().Top + ABloc.PosLigneRef();
}

TSize TRapport::DecoupageRegulierDeLaPage(int32_t ANbBlocsX, int32_t ANbBlocsY, const TGouttieres& AGouttieres) const
{
    const TConvertisseurUnitesImp& c = Convertisseur();
    return TRepartiteurBloc::DecoupageRegulier(ANbBlocsX, ANbBlocsY, AGouttieres.GetPixels(0, c), AGouttieres.GetPixels(1, c),
                                               FTaillePage);
}

// --- printables, pages, sources

TImprimable* TRapport::GetImprimable(int32_t ANum) const
{
    // Printables are numbered from 0, whereas pages below are numbered from 1. Outside the range
    // the result is null.
    return ANum >= 0 && ANum < NombreImprimables() ? FImprimables[size_t(ANum)] : nullptr;
}

QPicture* TRapport::GetPageApercu(int32_t ANum) const
{
    return ANum >= 1 && ANum <= NumeroDernierePage() ? FListePages[size_t(ANum - 1)].get() : nullptr;
}

TCanvas* TRapport::GetCanvasApercu(int32_t ANum) const
{
    return ANum >= 1 && ANum <= int32_t(FListeCanevasPages.size()) ? FListeCanevasPages[size_t(ANum - 1)].get() : nullptr;
}

TCanvas* TRapport::CanevasCourant() const
{
    // The buffer comes first, so blocks are drawn once for repeated copies. The result is null
    // when no page has a canvas.
    if (FCanvasTampon) return FCanvasTampon.get();
    return FListeCanevasPages.empty() ? nullptr : FListeCanevasPages.back().get();
}

void TRapport::ViderSourcesImprimable()
{
    // The report owns its sources, from AjouterSourceImprimable on.
    for (TSourceImprimable* s : FSourcesImprimable) FreeObject(s);
    FSourcesImprimable.clear();
}

void TRapport::AjouterSourceImprimable(TSourceImprimable* ASourceImprimable)
{
    if (ASourceImprimable) FSourcesImprimable.push_back(ASourceImprimable);
}

// --- progress

void TRapport::InitProgression(int32_t AMax)
{
    if (!Progression) return;
    Progression->SetValeurMin(0);
    Progression->SetValeur(0);
    Progression->SetValeurMax(AMax);
}

void TRapport::Progresser(int32_t AVariation)
{
    if (!Progression) return;
    // Cancelling takes effect here, by an exception that leaves generation and frees the pages.
    // Long work has to call this regularly to stay interruptible.
    if (Progression->Interruption()) throw EExceptionImpressionInterruption(LoadResString(SInterruptionUtilisateur));
    Progression->Avancer(AVariation);
}

void TRapport::TitreInfoProgression(const QString& ATexte)
{
    if (Progression) Progression->SetTitre(ATexte);
}

void TRapport::AfficherProgression()
{
    if (Progression) Progression->Afficher();
}

void TRapport::MasquerProgression()
{
    if (Progression) Progression->Masquer();
}

// --- options

bool TRapport::LireOptions(const TProprietes& AProprietes)
{
    FOptions->LireProps(AProprietes.GetAvecException(QStringLiteral("OptionsRapport")).VersProprietes());
    // Names count from 1 and the vector from 0, so "Imprimable1" belongs to the first printable
    // registered. Registering in another order would give saved options to the wrong one.
    for (int32_t n = 1; n <= NombreImprimables(); ++n)
        FImprimables[size_t(n - 1)]->LireOptions(
            AProprietes.GetAvecException(QStringLiteral("Imprimable%1").arg(n)).VersProprietes());
    return true;
}

bool TRapport::EcrireOptions(TProprietes& AProprietes)
{
    try {
        TProprietes rapport;
        FOptions->EcrireProps(rapport);
        AProprietes.Ajouter(QStringLiteral("OptionsRapport"), TProprietes::TypeValeurProp(rapport));
        for (int32_t n = 1; n <= NombreImprimables(); ++n) {
            TProprietes imprimable;
            FImprimables[size_t(n - 1)]->EcrireOptions(imprimable);
            AProprietes.Ajouter(QStringLiteral("Imprimable%1").arg(n), TProprietes::TypeValeurProp(imprimable));
        }
    } catch (...) {
        // The failure is reported by the result alone. AProprietes may already hold the groups
        // written before it, so the caller should not save the tree after false.
        return false;
    }
    return true;
}
