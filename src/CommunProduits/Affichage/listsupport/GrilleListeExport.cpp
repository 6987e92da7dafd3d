// The copy engine: every text that leaves a list (the clipboard copy, the quick search's index)
// is built here from what the columns would draw, in display order.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>

namespace {

// The drawing area of an export: large enough that every column and row counts as visible.
constexpr int32_t TailleIllimitee = 1073741823;
// Reaching this limit empties the whole store instead of dropping one entry, so a text met again
// later is simply laid out again.
constexpr qsizetype MaxTextesHtmlRetenus = 4096;

// A plain text cell exports its text as it is: read in place, with no export text made and kept.
const QString* TexteSeulExport(const TypeInfosCell& AInfos)
{
    // These three kinds show FTexte as plain characters. Other kinds need their own conversion and
    // get a null answer.
    const bool texte = AInfos.FDrawCell == TypeDrawCell::dwTexte || AInfos.FDrawCell == TypeDrawCell::dwMail
                       || AInfos.FDrawCell == TypeDrawCell::dwLink;
    // A custom export text or an element on either side or in the centre changes what is exported,
    // so the caller then has to go through the full conversion.
    if (!texte || !AInfos.CustomExportCSV.isEmpty() || !AInfos.FLeftElementInfos.isEmpty()
        || !AInfos.FCenterElementInfos.isEmpty() || !AInfos.FRightElementInfos.isEmpty())
        return nullptr;
    // Points into the descriptor and lasts no longer than it. An empty text still gives a valid
    // pointer, so null only means that the text is not plain.
    return &AInfos.FTexte;
}

}   // namespace

void TVelloriaListe::CopierDansPressePapiers(const QString& ATexte, const QString& AMessage)
{
    // An empty export leaves the clipboard as it was and shows no message.
    if (ATexte.isEmpty()) return;
    if (QClipboard* presse = QGuiApplication::clipboard()) presse->setText(ATexte);
    AfficherMessageTransitoire(AMessage);
}

// Raises ALargeur to the widest content that column ACol draws in the owner's bottom rows, and
// never lowers it, so a caller can chain it with other measures. ALargeurMax is set even when
// there is nothing to measure.
void TVelloriaListe::LargeurCellulesFixedBottomRows(int32_t ACol, int32_t& ALargeur, int32_t& ALargeurMax)
{
    ALargeurMax = width();
    const int32_t basses = FOwner->NombreFixedBottomRows();
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (basses <= 0 || !colonne) return;
    const int32_t t = std::max(0, FOwner->ColonneTitreFixedBottomRows());
    std::unique_ptr<TCaptureCellules> capture;
    // Opens a size capture only if none is running, so a caller that is already measuring keeps
    // its own. The pointer closes the one opened here on leaving.
    if (!FDessin->EstEnCaptureTaille()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meCalcSize);
    for (int32_t b = 0; b < basses; ++b) {
        const TRect rect = Rect(0, 0, GetColWidths(ACol), std::max(0, FOwner->HauteurFixedBottomRow(b)));
        FDessin->PreparerCelluleCapture(rect);
        // The owner's bottom-row columns are numbered after the title columns: with t at 2, grid
        // column 3 is passed as 1.
        colonne->DessinerFixedBottomRow(ACol - t, b, rect, TListOkTDrawState{});
        ALargeur = std::max(ALargeur, FDessin->GetLargeurCapture());
    }
}

// Builds one text per line in four stages: headers, the range to export, the data rows, then the
// owner's bottom rows. Each data cell goes from the cheapest source to the dearest: a view, a
// text, a descriptor, and last a captured drawing. With APressePapiers the lines go to the
// clipboard and the returned list is empty.
QStringList TVelloriaListe::ExporterLignes(QChar ASeparateur, QObject* ASender, const TSurAccederHintEvent& AHint,
                                           QStringList* AColonnesSansTexte, int32_t ANiveau, bool ASelection,
                                           bool APressePapiers)
{
    QStringList resultat;
    // The columns are read by display position up to FColCount, so nothing is exported while the
    // two counts disagree.
    if (FColonnesAffichees.Count() != FColCount) return resultat;

    const bool avecCreation = FOkTOptions.Contient(TOkTOption::AvecCreation);
    // The creation row is the last of the fixed rows and holds no data. With two fixed rows and
    // creation allowed, only row 0 is a header.
    const int32_t entetes = std::max(0, FFixedRows - (avecCreation ? 1 : 0));
    const int32_t basses = std::max(0, FOwner->NombreFixedBottomRows());
    resultat.reserve(std::max(0, FRowCount - (avecCreation ? 1 : 0)) + basses);
    TLigneCSV ligne(ASeparateur);
    TInfoDessinListe info;
    const bool espion = TDessinCellules::EspionStructure();
    // The last resort: draws the cell and keeps the text drawn. It relies on info being computed
    // and on a CSV capture being open, so it is called only inside the block below.
    const auto texteCapture = [&](int32_t ACol, int32_t ARow) {
        QString t;
        TexteCelluleExport(t, ASender, ACol, ARow, info, AHint, AColonnesSansTexte);
        return t;
    };
    // An HTML cell's text needs its layout; within one export the area and the font do not
    // change, so one HTML text always gives the same words: each distinct text is laid out once.
    QHash<QString, QString> textesHtml;
    const auto texteHtml = [this, &textesHtml](const QString& AHtml) {
        if (const auto it = textesHtml.constFind(AHtml); it != textesHtml.cend()) return *it;
        // Bounded: a list of distinct texts keeps no more than this many.
        if (textesHtml.size() >= MaxTextesHtmlRetenus) textesHtml.clear();
        QString texte = TexteHTML(AHtml);
        textesHtml.insert(AHtml, texte);
        return texte;
    };
    // A cell that already carries its HTML document is read from it. One with only the HTML source
    // goes through the shared store, and an uninitialised descriptor gives an empty text.
    const auto texteDescripteur = [this, &texteHtml](TypeInfosCell& AInfos) {
        if (!AInfos.Initialized()) return QString();
        if (AInfos.FDrawCell != TypeDrawCell::dwHtml) return AInfos.ToString(TypeInfoCellExport::iceCsv);
        if (AInfos.FHtmlDoc) return TexteHTMLCellule(AInfos);
        return texteHtml(AInfos.FTexte);
    };

    // Excluded columns are recognised by name, so moving them changes nothing. A position without
    // a column is not excluded and still gets its field.
    const auto horsExport = [this](int32_t ACol) {
        if (ColonnesHorsExport.isEmpty()) return false;
        TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
        return colonne && ColonnesHorsExport.contains(colonne->Nom);
    };
    // A working copy, because a selection with nothing usable in it is dropped further down, and
    // the message at the end has to follow that.
    bool selection = ASelection;
    {
        // Puts the drawing engine in CSV mode for the whole block. The capture ends with the
        // block, before the bottom rows open their own.
        TCaptureCellules capture(*FDessin, TModeExport::meCSV);
        CalcDrawInfoXY(info, TailleIllimitee, TailleIllimitee);
        // Without a sort index no article number is looked up: article stays 0 and every cell of
        // the row is taken from its drawing.
        TIndexXi* ordre = FInterfaceurListe ? FInterfaceurListe->GetIndexTri() : nullptr;

        // Header lines.
        for (int32_t h = 0; h < entetes; ++h) {
            ligne.Vider();
            // No step in the loop header, since a group moves past several columns in one turn.
            for (int32_t c = 0; c < FColCount;) {
                if (horsExport(c)) {
                    ++c;
                    continue;
                }
                TAbstractInfoColonne* colonne = ColonneAffichee(c);
                TGroupeColonne groupe;
                if (colonne && AGroupesColonnes() && GetGroupeDeColonne(colonne->Nom, groupe, h)) {
                    // The group's title takes the first field and each following column of the
                    // group an empty one: a group of three displayed columns gives the title and
                    // two empty fields.
                    ligne.Ajouter(!groupe.Titre.isEmpty() ? groupe.Titre : texteCapture(c, h));
                    ++c;
                    while (c < FColCount && ColonneAffichee(c) && groupe.NomsColonnes.Contains(ColonneAffichee(c)->Nom)) {
                        ligne.Ajouter({});
                        ++c;
                    }
                    continue;
                }
                // The long title comes first, then the short one, and only a column without either
                // has its header drawn to get a text.
                if (colonne && !colonne->TitreLong.isEmpty()) ligne.Ajouter(colonne->TitreLong);
                else if (colonne && !colonne->TitreCourt.isEmpty()) ligne.Ajouter(colonne->TitreCourt);
                else ligne.Ajouter(texteCapture(c, h));
                ++c;
            }
            resultat.append(ligne.Texte());
        }

        // The range and the selection map.
        int32_t col0 = 0, col1 = FColCount - 1, row0 = FFixedRows, row1 = FRowCount - 1;
        bool modeCellule = false;
        QHash<int32_t, QList<int32_t>> cellules;   // cell mode: row -> its selected columns
        std::vector<bool> lignesChoisies;          // row mode: by grid row
        bool carteVide = true;
        if (selection) {
            if (FOptions.Contient(TListOption::goCellSelect)) {
                if (FCellulesSelectionnees.Count() > 0) {
                    modeCellule = true;
                    carteVide = false;
                    // Reversed extremes, so that the first selected cell sets both ends of each
                    // range.
                    col0 = row0 = INT32_MAX;
                    col1 = row1 = INT32_MIN;
                    // Cells (1, 5) and (3, 8) give columns 1 to 3 and rows 5 to 8. What lies
                    // between them unselected becomes empty fields or skipped rows.
                    for (const TListCoord& cel : FCellulesSelectionnees.Items()) {
                        col0 = std::min(col0, cel.X);
                        col1 = std::max(col1, cel.X);
                        row0 = std::min(row0, cel.Y);
                        row1 = std::max(row1, cel.Y);
                        cellules[cel.Y].append(cel.X);
                    }
                    col0 = std::max(col0, 0);
                    col1 = std::min(col1, FColCount - 1);
                }
            } else if (FLignesSelectionnees.Count() > 0) {
                lignesChoisies.assign(size_t(std::max(FRowCount, 0)), false);
                int32_t premier = INT32_MAX, dernier = INT32_MIN;
                for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i) {
                    // Selected rows are counted from 1 among the data rows: with two fixed rows,
                    // entry 1 is grid row 2. The sum is made in 64 bits so that a large entry
                    // cannot overflow before the range test.
                    const int64_t r = int64_t(FLignesSelectionnees[i]) + FFixedRows - 1;
                    // Drops entries outside the data rows, which would otherwise index past the
                    // end of lignesChoisies.
                    if (r < FFixedRows || r >= FRowCount) continue;
                    lignesChoisies[size_t(r)] = true;
                    premier = std::min(premier, int32_t(r));
                    dernier = std::max(dernier, int32_t(r));
                }
                // Still reversed when no entry passed the range test, and the selection then
                // counts as empty.
                if (premier <= dernier) {
                    carteVide = false;
                    row0 = premier;
                    row1 = dernier;
                }
            }
            // An empty selection exports the whole range rather than nothing.
            if (carteVide) selection = false;
        }
        // In cell mode the rows come straight from the selection and may lie outside the data. If
        // this leaves row0 above row1, no data row is exported.
        row0 = std::max(row0, FFixedRows);
        row1 = std::min(row1, FRowCount - 1);

        // The rows.
        std::vector<bool> sansVue(size_t(std::max(FColCount, 0)), false);
        TMarcheLignes marche(*FOwner);
        // Places the owner on the first row before the loop, which is why the loop moves it only
        // for the rows after row0.
        if (row0 <= row1) marche.Ligne({0, row0});
        const bool filtreNiveau = ANiveau >= 0 && !FInfosNiveauxLignes.isEmpty();
        const QList<int32_t> aucune;
        for (int32_t r = row0; r <= row1; ++r) {
            // A hidden row has height 0 and is left out of the export.
            if (GetRowHeights(r) == 0) continue;
            if (selection && !(modeCellule ? cellules.contains(r) : lignesChoisies[size_t(r)])) continue;
            if (filtreNiveau) {
                // The levels are indexed by grid row and r only grows, so no later row could have
                // a level either.
                if (r >= FInfosNiveauxLignes.size()) break;
                if (FInfosNiveauxLignes[r].Level != ANiveau) continue;
            }
            uint32_t article = 0;
            // With a sort index the row is reached through its article number. Otherwise the owner
            // has to be moved to the row before its cells are drawn.
            if (ordre) GetNumeroArticle(r, article, false);
            else if (r != row0) FOwner->DoSurAvancer({0, r});

            // A row's group description is the same for every column: asked once.
            TypeInfoCumul cumulLigne;
            // A non-zero article exists only when there is a sort index, and so an interface:
            // testing it first protects the call through FInterfaceurListe.
            const bool ligneCumul = article != 0 && FInterfaceurListe->GetInfosCumul(article, cumulLigne);
            ligne.Vider();
            const QList<int32_t>& choisies = modeCellule ? cellules[r] : aucune;
            // Empty fields for the columns left of the range keep the selected ones under their
            // headers. Nothing is added on the right.
            for (int32_t c = 0; c < col0; ++c)
                if (!horsExport(c)) ligne.Ajouter({});
            for (int32_t c = col0; c <= col1;) {
                if (horsExport(c)) {
                    ++c;
                    continue;
                }
                TypeIndexation genre = TypeIndexation::idxAjouter;
                QString indexe;
                // The owner may slip in a text before the cell's own. Depending on genre it is an
                // extra field, replaces this cell, or closes the row with what it holds so far.
                FOwner->DoOnIndexationLigne(c, r - FFixedRows, genre, indexe);
                if (!indexe.isEmpty()) ligne.Ajouter(indexe);
                if (genre == TypeIndexation::idxRemplacerLigne) break;
                if (genre == TypeIndexation::idxRemplacerCellule) {
                    ++c;
                    continue;
                }
                // An unselected cell inside the range keeps its place as an empty field.
                const bool choisie = !modeCellule || choisies.contains(c);
                if (article == 0) {
                    ligne.Ajouter(choisie ? texteCapture(c, r) : QString());
                    ++c;
                    continue;
                }
                if (ligneCumul) {
                    // Starts from the row's description and takes the cell's only if the call
                    // succeeds, so a failed call cannot spoil the data shared by the other
                    // columns.
                    TypeInfoCumul cumul = cumulLigne;
                    TypeInfoCumul complet;
                    TypeInfosCell cellule;
                    if (GetInfoCumulCellule(c, r, complet, cellule)) cumul = complet;
                    if (cumul.DessinCumul == TypeDessinCumul::dcLigne || cumul.DessinCumul == TypeDessinCumul::dcTitre) {
                        // A group row is one field: its title, in the first column met.
                        if (cellule.Initialized()) {
                            ligne.Ajouter(texteDescripteur(cellule));
                            break;
                        }
                        if (!cumul.Texte.isEmpty()) {
                            ligne.Ajouter(cumul.Texte);
                            break;
                        }
                    }
                    // Reached when the row is not drawn as a single line or title, or when neither
                    // source gave a text: the cell is then exported from its drawing.
                    ligne.Ajouter(choisie ? texteCapture(c, r) : QString());
                    ++c;
                    continue;
                }
                // A text the column gives alone: no descriptor made (and no span).
                if (!espion) {
                    // A view owns no characters, so it is handed to the line at once, before
                    // anything else is asked of the column.
                    QStringView vue;
                    // A column that gave no view is not asked again: its text comes either way.
                    if (!sansVue[size_t(c)] && GetVueTexteCelluleArticle(article, {c, r}, vue)) {
                        ligne.Ajouter(choisie ? vue : QStringView());
                        ++c;
                        continue;
                    }
                    // Remembered for the whole export: one refusal on any row sends the column's
                    // later rows straight to the next source.
                    sansVue[size_t(c)] = true;
                    QString texte;
                    bool html = false;
                    if (GetTexteExportCelluleArticle(article, {c, r}, texte, html)) {
                        ligne.Ajouter(!choisie ? QString() : html ? texteHtml(texte) : texte);
                        ++c;
                        continue;
                    }
                }
                const TRect rect = Rect(0, 0, GetColWidths(c), GetRowHeights(r));
                // Made only for a cell described: 712 bytes to build and free.
                TypeInfosCell infos;
                // With the paint-structure spy on, every cell is painted so that the spy sees it.
                if (espion || !GetInfosCelluleArticle(article, c, r, rect, infos)) {
                    ligne.Ajouter(choisie ? texteCapture(c, r) : QString());
                    ++c;
                    continue;
                }
                if (!choisie) ligne.Ajouter({});
                else if (const QString* texte = TexteSeulExport(infos)) ligne.Ajouter(*texte);
                else ligne.Ajouter(texteDescripteur(infos));
                // At least 1, since a span of 0 would leave c where it is and the loop would never
                // end.
                const int32_t portee = std::max(1, infos.ColSpan);
                // A span of 3 at column 2 gives the text and two empty fields, then goes on at
                // column 5. The field count is capped so that a span running past the last column
                // adds nothing beyond the line.
                for (int32_t k = 1; k < portee && ligne.Nombre() < FColCount; ++k) ligne.Ajouter({});
                c += portee;
            }
            resultat.append(ligne.Texte());
        }
        // Ends the walk over the owner's rows while the capture is still open.
        marche.Fermer();
    }

    // The owner's fixed bottom rows: tab-joined whatever the separator, quoted like any field.
    if (basses > 0) {
        TCaptureCellules capture(*FDessin, TModeExport::meCSV);
        const int32_t t = std::max(0, FOwner->ColonneTitreFixedBottomRows());
        int32_t largeurTitre = 0;
        // The title is drawn across all its columns: with two of them, 80 and 120 pixels wide, it
        // gets 200.
        for (int32_t c = 0; c < std::min(t, FColCount); ++c) largeurTitre += GetColWidths(c);
        TLigneCSV bas(QLatin1Char('\t'));
        for (int32_t b = 0; b < basses; ++b) {
            const int32_t hauteur = std::max(0, FOwner->HauteurFixedBottomRow(b));
            // Draws one bottom cell and returns its text. The capture has to be prepared before
            // each drawing and read right after it, since the same engine serves every cell.
            const auto capturer = [&](TAbstractInfoColonne* AColonne, int32_t ACol, bool ATitre, int32_t ALargeur) {
                const TRect rect = Rect(0, 0, ALargeur, hauteur);
                FDessin->PreparerCelluleCapture(rect);
                if (ATitre) AColonne->DessinerFixedBottomRowTitre(ACol, b, rect, TListOkTDrawState{});
                else AColonne->DessinerFixedBottomRow(ACol, b, rect, TListOkTDrawState{});
                return FDessin->GetTexteCapture();
            };
            bas.Vider();
            // With four columns and t at 2, column 0 gives an empty field, column 1 none, and
            // column 2 the title followed by its own value. Column 3 adds the last one, which
            // makes four fields.
            bool titreEnAttente = t > 0;
            for (int32_t c = 0; c < FColCount; ++c) {
                TAbstractInfoColonne* colonne = ColonneAffichee(c);
                if (!colonne) continue;
                if (c >= t) {
                    QString champ;
                    if (titreEnAttente) {
                        // The title shares the field of the last title column with nothing else.
                        bas.Ajouter(capturer(colonne, c - t, true, largeurTitre));
                        titreEnAttente = false;
                    }
                    champ = capturer(colonne, c - t, false, GetColWidths(c));
                    bas.Ajouter(champ);
                } else if (c < t - 1) {
                    bas.Ajouter({});
                }
                // When the title covers every column, no later column is there to bring it in, so
                // the last one does.
                if (t >= FColCount && c == FColCount - 1) bas.Ajouter(capturer(colonne, c, true, largeurTitre));
            }
            resultat.append(bas.Texte());
        }
    }

    if (APressePapiers) {
        // Follows the local flag, not ASelection: a selection that turned out empty is announced
        // as a copy of the list, or of the lines when a level was asked for.
        const QString message = selection ? QStringLiteral("La sélection a été copiée dans le presse-papiers")
                                : ANiveau != -1 ? QStringLiteral("Les lignes ont été copiées dans le presse-papiers")
                                                : QStringLiteral("La liste a été copiée dans le presse-papiers");
        CopierDansPressePapiers(TexteLignesCSV(resultat), message);
        return {};
    }
    return resultat;
}
