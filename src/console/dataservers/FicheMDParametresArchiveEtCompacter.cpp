/*
 * Lets the user say where a base archive is written and which annex files go in, through a modal
 * window or a save dialog with boxes. Both start from a set of proposed kinds, list it through
 * EnOrdre and caption it through LibelleFichierAnnexeArchive, so the boxes read the same. The
 * window opens with its box panel hidden; AffecterFichiersProposes creates the boxes, then
 * SurServeur and FichiersChoisis read the widgets. The dialog route keeps no object and matches
 * titles, ticks and kinds by position.
 */
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "console/files/VWDialogueSystemeFichiers.h"
#include "core/ResourceString.h"
#include <QVBoxLayout>

VW_RESOURCESTRING(SArchCompTitre, "Archiver et compacter une base");
VW_RESOURCESTRING(SArchCompQuestion, "Confirmez-vous la génération d'une archive ?");
VW_RESOURCESTRING(SArchCompParametres, "Paramètres");
VW_RESOURCESTRING(SArchCompSurServeur, "Sur la machine où est installée le serveur (plus rapide)");
VW_RESOURCESTRING(SArchCompSurAdmin, "Sur la machine où est installée l'administration à distance");
VW_RESOURCESTRING(SArchCompAnnuler, "Annuler");
VW_RESOURCESTRING(SArchCompValider, "Valider");
VW_RESOURCESTRING(SAnnexeAvecPhotos, "Avec les photos");
VW_RESOURCESTRING(SAnnexeAvecModelesDocuments, "Avec les modèles de documents");
VW_RESOURCESTRING(SAnnexeAvecHistoriqueEnvois, "Avec l'historique des documents envoyés");
VW_RESOURCESTRING(SAnnexeAvecDocumentsJoints, "Avec les documents joints");
VW_RESOURCESTRING(SAnnexeAvecJournal, "Avec le journal d'événements");
VW_RESOURCESTRING(SAnnexeAvecQCM, "Avec les QCM");
VW_RESOURCESTRING(SAnnexeAvecModelesImpression, "Avec les modèles d'impression");
VW_RESOURCESTRING(SAnnexeAvecImportExport, "Avec les paramètres d'import et d'export");
VW_RESOURCESTRING(SAnnexeAvecImagesFond, "Avec les images de fond des espaces");

// A kind without a case gets an empty string, and neither the window nor the save dialog filters
// on that, so a new kind that can be proposed needs its title here.
QString LibelleFichierAnnexeArchive(TypeFichierAnnexeArchive AFichier)
{
    using F = TypeFichierAnnexeArchive;
    switch (AFichier) {
    case F::FAA_Photos: return LoadResString(SAnnexeAvecPhotos);
    // Two kinds share this title. When both are proposed they get one box each with the same text,
    // and the choice is still kept per kind.
    case F::FAA_LettresTypes:
    case F::FAA_ModelesDocuments: return LoadResString(SAnnexeAvecModelesDocuments);
    case F::FAA_EnvoiDocumentArchive: return LoadResString(SAnnexeAvecHistoriqueEnvois);
    case F::FAA_DocumentsJoints: return LoadResString(SAnnexeAvecDocumentsJoints);
    case F::FAA_JournalEvt: return LoadResString(SAnnexeAvecJournal);
    case F::FAA_QCM: return LoadResString(SAnnexeAvecQCM);
    case F::FAA_FormatImp: return LoadResString(SAnnexeAvecModelesImpression);
    case F::FAA_FormatImpExp: return LoadResString(SAnnexeAvecImportExport);
    case F::FAA_ImageFondEcran: return LoadResString(SAnnexeAvecImagesFond);
    default: return {};
    }
}

namespace {

// Flattens the set by testing each ordinal from Min to Max inclusive, which gives ascending order
// without duplicates: a set holding ordinals 5 and 2 comes out as 2, 5.
QList<TypeFichierAnnexeArchive> EnOrdre(TypeFichiersAnnexesArchives AFichiers)
{
    QList<TypeFichierAnnexeArchive> r;
    for (int32_t i = TraitsEnum<TypeFichierAnnexeArchive>::Min; i <= TraitsEnum<TypeFichierAnnexeArchive>::Max; ++i)
        if (AFichiers.Contient(TypeFichierAnnexeArchive(i))) r << TypeFichierAnnexeArchive(i);
    return r;
}

} // namespace

QStringList TitresFichiersAnnexes(TypeFichiersAnnexesArchives AFichiers)
{
    QStringList r;
    for (const TypeFichierAnnexeArchive f : EnOrdre(AFichiers)) r << LibelleFichierAnnexeArchive(f);
    return r;
}

TFicheMDParametresArchiveEtCompacter::TFicheMDParametresArchiveEtCompacter(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheMDParametresArchiveEtCompacter"));
    SetPosition(TPosition::poMainFormCenter);
    setWindowTitle(LoadResString(SArchCompTitre));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    PanelQuestion = new QWidget(Contenu());
    PanelQuestion->setObjectName(QStringLiteral("PanelQuestion"));
    auto* q = new QVBoxLayout(PanelQuestion);
    q->setContentsMargins(0, 0, 0, 0);
    Label1 = new TVWLabel(PanelQuestion);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(LoadResString(SArchCompQuestion));
    Label1->setMinimumHeight(20);
    RBServeur = new TVWRadioButton(PanelQuestion);
    RBServeur->setObjectName(QStringLiteral("RBServeur"));
    RBServeur->SetCaption(LoadResString(SArchCompSurServeur));
    RBServeur->setMinimumSize(420, 20);
    RBAdminServeur = new TVWRadioButton(PanelQuestion);
    RBAdminServeur->setObjectName(QStringLiteral("RBAdminServeur"));
    RBAdminServeur->SetCaption(LoadResString(SArchCompSurAdmin));
    RBAdminServeur->setMinimumSize(420, 20);
    q->addWidget(Label1);
    q->addWidget(RBServeur);
    q->addWidget(RBAdminServeur);
    colonne->addWidget(PanelQuestion);
    PanelParametres = new QWidget(Contenu());
    PanelParametres->setObjectName(QStringLiteral("PanelParametres"));
    auto* p = new QVBoxLayout(PanelParametres);
    p->setContentsMargins(0, 6, 0, 0);
    LabelParametres = new TVWLabel(PanelParametres);
    LabelParametres->setObjectName(QStringLiteral("LabelParametres"));
    LabelParametres->SetCaption(LoadResString(SArchCompParametres));
    LabelParametres->setMinimumHeight(20);
    VWSkinPanel1 = new QWidget(PanelParametres);
    VWSkinPanel1->setObjectName(QStringLiteral("VWSkinPanel1"));
    new QVBoxLayout(VWSkinPanel1);
    VWSkinPanel1->layout()->setContentsMargins(0, 0, 0, 0);
    p->addWidget(LabelParametres);
    p->addWidget(VWSkinPanel1);
    colonne->addWidget(PanelParametres);
    PanelBoutton = new QWidget(Contenu());
    PanelBoutton->setObjectName(QStringLiteral("PanelBoutton"));
    auto* b = new QHBoxLayout(PanelBoutton);
    b->setContentsMargins(0, 6, 0, 0);
    b->addStretch(1);
    CancelBtn = new TVWButton(PanelBoutton);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->SetCaption(LoadResString(SArchCompAnnuler));
    CancelBtn->ModalResult = mrCancel;
    OKBtn = new TVWButton(PanelBoutton);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->SetCaption(LoadResString(SArchCompValider));
    OKBtn->ModalResult = mrOk;
    b->addWidget(CancelBtn);
    b->addWidget(OKBtn);
    colonne->addWidget(PanelBoutton);
    // The remote administration machine is the starting choice, so SurServeur answers false until
    // the user picks the other button.
    TVWCustomRadioCheck::SetCheckedSansClick(RBAdminServeur, true);
    FHauteurParametres = 26;
    // Hidden before the height is computed: a Qt layout leaves hidden widgets out of its size
    // hint, so the window opens without a gap for boxes that may never come.
    PanelParametres->hide();
    resize(460, colonne->sizeHint().height());
}

void TFicheMDParametresArchiveEtCompacter::AffecterFichiersProposes(TypeFichiersAnnexesArchives AFichiers)
{
    if (AFichiers.EstVide()) return;
    for (const TypeFichierAnnexeArchive f : EnOrdre(AFichiers)) {
        // The slot is the kind's ordinal, which must stay below the 17 entries of Cases. Through
        // the reference the new box lands in the array, where FichiersChoisis finds it.
        auto*& c = Cases[size_t(Ordinal(f))];
        // A second call keeps the box already there with its tick; a kind that is no longer
        // proposed keeps its box too.
        if (c) continue;
        c = new TVWCheckBox(VWSkinPanel1);
        c->setObjectName(QStringLiteral("CaseAnnexe%1").arg(Ordinal(f)));
        c->SetCaption(LibelleFichierAnnexeArchive(f));
        c->setMinimumSize(400, 20);
        VWSkinPanel1->layout()->addWidget(c);
    }
    PanelParametres->show();
    // The layout is recomputed after show(), otherwise the height below could still be the one
    // without the boxes.
    Contenu()->layout()->activate();
    resize(width(), Contenu()->layout()->sizeHint().height());
}

bool TFicheMDParametresArchiveEtCompacter::SurServeur() const
{
    return RBServeur->Checked();
}

// Null slots were not proposed and are skipped. The index converts straight back to the kind: with
// boxes in slots 2 and 5 and only the second ticked, the result holds kind 5 alone.
TypeFichiersAnnexesArchives TFicheMDParametresArchiveEtCompacter::FichiersChoisis() const
{
    TypeFichiersAnnexesArchives r;
    for (size_t i = 0; i < Cases.size(); ++i)
        if (Cases[i] && Cases[i]->Checked()) r.Inclure(TypeFichierAnnexeArchive(i));
    return r;
}

bool ChoisirFichierArchiveAvecContenu(QString& ANomFichier, TypeFichiersAnnexesArchives AProposes,
                                      TypeFichiersAnnexesArchives& AChoisis, const TypeDefinitionsFiltre& AFiltres,
                                      const QString& AExtension, const QString& ARepertoireInitial, const QString& ATitre,
                                      uint32_t AOptions, QWidget* AOwner)
{
    // This order ties three lists together: proposes[i], titres[i] and coches[i] speak of the same
    // kind, so none of them may be sorted or filtered alone.
    const QList<TypeFichierAnnexeArchive> proposes = EnOrdre(AProposes);
    QStringList titres;
    QList<bool> coches;
    for (const TypeFichierAnnexeArchive f : proposes) {
        titres << LibelleFichierAnnexeArchive(f);
        coches << false;
    }
    if (!TVWDialogueFichiers::ChoisirFichierPourSauvegardeAvecBoitesACocher(ANomFichier, AFiltres.ConstruireChaineFiltre(), AExtension,
                                                                          LoadResString(SArchCompParametres), titres, coches,
                                                                          ARepertoireInitial, ATitre, AOptions, AOwner))
        return false;
    // Reached only after validation, so a cancelled dialog leaves the caller's previous choice as
    // it was.
    AChoisis = {};
    // Stopping at the shorter list guards the index if the dialog hands back fewer ticks. With
    // kinds 2, 5, 7 and ticks false, true, false, only 5 is included.
    for (qsizetype i = 0; i < proposes.size() && i < coches.size(); ++i)
        if (coches[i] && Ordinal(proposes[i]) < 32) AChoisis.Inclure(proposes[i]);
    return true;
}
