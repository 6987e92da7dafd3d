/*
 * Shows the failed recipient addresses in a two-column list. ChargerAdresses decrypts the received
 * bytes in memory, LireAdressesIncorrectes turns the clear content into records, and the form
 * keeps them in FInfoAffichage. Both column objects hold a plain pointer to that table and draw
 * their cells from it, so columns and table are replaced together and in a set order. Column
 * widths are computed again after each load and each time the list is resized.
 */
#include "mail/ecrans/FicheAdressesIncorrectes.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"
#include "security/FluxSecuriseFormatBinaire.h"
#include "serialisation/BinaryFormatter.h"

#include <QEvent>
#include <QVBoxLayout>

VW_RESOURCESTRING(SListeAdressesIncorrectes, "Liste des adresses e-mails incorrectes");
VW_RESOURCESTRING(STitreAdresseIncorrecte, "Adresse e-mail");
VW_RESOURCESTRING(STitreMessageAdresseIncorrecte, "Message d'erreur");

// No record count is stored in the content: the loop runs until no byte remains, so empty content
// gives an empty list. A record cut short raises from the reader and the records already read are
// lost with it.
std::vector<TypeAdresseIncorrecte> LireAdressesIncorrectes(TStream* AContenu)
{
    std::vector<TypeAdresseIncorrecte> adresses;
    // A starting capacity, not a limit: the vector grows past 32 records, and shrink_to_fit gives
    // back what was not used.
    adresses.reserve(32);
    TBinaryFormatter lecteur(QStringConverter::Utf8, AContenu, false);
    while (AContenu->Restant() > 0) {
        // The value is dropped, but it must be read to bring the stream to the address that
        // follows.
        lecteur.LireInteger();
        TypeAdresseIncorrecte a;
        a.AdresseEMail = lecteur.LireString();
        a.Message = lecteur.LireString();
        adresses.push_back(std::move(a));
    }
    adresses.shrink_to_fit();
    return adresses;
}

// ---- The columns

TInfoColonneAdressesIncorrectes::TInfoColonneAdressesIncorrectes(TVWSkinListe* AListe, TypeColonneAdressesIncorrectes AColonne,
                                                                 TInfoAffichageAdressesIncorrectes* AInfoAffichage)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {},
                                    AColonne == TypeColonneAdressesIncorrectes::TCAI_Adresse ? QStringLiteral("Adresse")
                                                                                            : QStringLiteral("Message"),
                                    TFicheAdressesIncorrectes::LargeurMinColonne, QString()),
      FColonne(AColonne), FInfoAffichage(AInfoAffichage)
{
    Autorisee = true;
}

void TInfoColonneAdressesIncorrectes::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FInfoAffichage) return;
    // Grid rows count the title row: with one fixed row, grid row 1 is record 0 and grid row 3 is
    // record 2. Rows outside the table are left undrawn, since GetArticle would throw on them.
    const int32_t i = ARow - Liste()->FixedRows();
    if (i < 0 || i >= FInfoAffichage->Nombre()) return;
    const TypeAdresseIncorrecte a = FInfoAffichage->GetArticle(i);
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, FColonne == TypeColonneAdressesIncorrectes::TCAI_Adresse ? a.AdresseEMail : a.Message,
                                  AState, TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                  TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneAdressesIncorrectes::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    // The title text is loaded at each drawing, from the column's kind, and needs no record: it
    // also shows on an empty list.
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect,
                                LoadResString(FColonne == TypeColonneAdressesIncorrectes::TCAI_Adresse ? STitreAdresseIncorrecte
                                                                                                      : STitreMessageAdresseIncorrecte),
                                QString());
}

// ---- The form

TFicheAdressesIncorrectes::TFicheAdressesIncorrectes(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheAdressesIncorrectes"));
    SetPosition(TPosition::poOwnerFormCenter);
    setWindowTitle(LoadResString(SListeAdressesIncorrectes));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    FlstAdressesIncorrectes = new TVWSkinListe(Contenu());
    FlstAdressesIncorrectes->setObjectName(QStringLiteral("lstAdressesIncorrectes"));
    colonne->addWidget(FlstAdressesIncorrectes, 1);
    FlstAdressesIncorrectes->ViderColonnes();
    FlstAdressesIncorrectes->SetFixedCols(0);
    FlstAdressesIncorrectes->SetFixedRows(1);
    // The form starts with no column and no row; both come with ChargerAdresses.
    FlstAdressesIncorrectes->AffecterNombreLignes(0, 0, 0);
    // The list is a child laid out by the form, so its own resize events are watched rather than
    // the form's.
    FlstAdressesIncorrectes->installEventFilter(this);
    resize(560, 360);
}

TFicheAdressesIncorrectes::~TFicheAdressesIncorrectes() = default;

void TFicheAdressesIncorrectes::ChargerAdresses(const QByteArray& AOctets, TFluxSecuriseDechiffrement* ALecteur)
{
    std::unique_ptr<TFluxSecuriseDechiffrement> lecteurVelloria;
    // The local pointer owns the default reader for the length of the call; a reader given by the
    // caller stays the caller's.
    if (!ALecteur) {
        lecteurVelloria = TFluxSecuriseDechiffrement::CreateChiffreurVelloria(nullptr, 1);
        ALecteur = lecteurVelloria.get();
    }
    // from memory: the addresses never reach a file
    const std::unique_ptr<TMemoryStream> contenu = ALecteur->DechiffrerDepuisOctets(AOctets);
    // Decryption and parsing finish before the list is touched: if either raises, the previous
    // addresses stay displayed and their table stays alive.
    auto info = std::make_unique<TInfoAffichageAdressesIncorrectes>(LireAdressesIncorrectes(contenu.get()));
    // The old columns point into the old table, so they are removed before the next line destroys
    // it.
    FlstAdressesIncorrectes->ViderColonnes();
    FInfoAffichage = std::move(info);
    FlstAdressesIncorrectes->AffecterNombreLignes(FInfoAffichage->Nombre(), 0, 0);
    FlstAdressesIncorrectes->ViderSelection();
    // Address first, message second: AjusterColonnes sizes them by position, 0 and 1.
    new TInfoColonneAdressesIncorrectes(FlstAdressesIncorrectes, TypeColonneAdressesIncorrectes::TCAI_Adresse, FInfoAffichage.get());
    new TInfoColonneAdressesIncorrectes(FlstAdressesIncorrectes, TypeColonneAdressesIncorrectes::TCAI_Message, FInfoAffichage.get());
    FlstAdressesIncorrectes->AppliquerColonnes();
    AjusterColonnes();
    FlstAdressesIncorrectes->Invalidate();
}

void TFicheAdressesIncorrectes::AjusterColonnes()
{
    // At a list width of 560, 552 is available: 552 - 200 = 352 is capped to 300 for the address
    // and the message gets 252. At a width of 300, 292 is available and both columns are held at
    // 200, so together they are wider than the list.
    TVelloriaListe* grille = FlstAdressesIncorrectes->Liste();
    // Resizes also come before the first load, when the two columns do not exist yet.
    if (grille->ColCount() < 2) return;
    const int32_t disponible = FlstAdressesIncorrectes->width() - 8;
    const int32_t adresse = std::clamp(disponible - LargeurMinColonne, LargeurMinColonne, LargeurMaxAdresse);
    grille->SetColWidths(0, adresse);
    grille->SetColWidths(1, std::max(disponible - adresse, LargeurMinColonne));
}

bool TFicheAdressesIncorrectes::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // Qt sends the resize event once the new size is set, so width() is already the new one. The
    // event is not consumed: it goes on to the base class and to the list.
    if (FlstAdressesIncorrectes && AObjet == FlstAdressesIncorrectes && AEvenement->type() == QEvent::Resize)
        AjusterColonnes();
    return inherited::eventFilter(AObjet, AEvenement);
}
