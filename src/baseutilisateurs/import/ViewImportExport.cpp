/*
 * Prepares the fields offered for an import or an export, and saves and restores the choices made
 * among them as nested TProprietes sets, one per table under its NomRef. The base view keeps the
 * declared tables; SetTableActive builds a TViewImportExportTable for one of them, and the option
 * and correspondence methods then work on that view. In the table view, FChampsDisponibles (paths)
 * and FListeViewChamps (rows) run in the same order, so a change to one must be made to the other.
 * FChampsAExporter holds the chosen paths, in export order.
 */
#include "baseutilisateurs/import/ViewImportExport.h"
#include "core/Diagnostic.h"
#include "core/Format.h"

VW_RESOURCESTRING(SImportAucuneTableActive, "Aucune table n'est choisie pour l'import");
VW_RESOURCESTRING(SFiltreFichierTexte, "Fichier texte");
VW_RESOURCESTRING(SFiltreFichierCSV, "Fichier CSV");
VW_RESOURCESTRING(SFiltreFichierDBASE, "Fichier DBASE");
VW_RESOURCESTRING(SFiltreFichierXML, "Fichier XML");

namespace {

// The export keeps its file name as text under this key, the import under the next one. The
// import's EcrireOptions therefore removes a plain value found here before it writes its own.
const QString CleDernierFichier = QStringLiteral("DernierFichier");
const QString CleDernierFichierNom = QStringLiteral("DernierFichier.Nom");
const QString CleDuplique = QStringLiteral("Duplique");
const QString SeparateurCategories = QStringLiteral(" - ");

// Field names are compared without regard to case, whereas paths are compared exactly everywhere
// below.
bool MemeNomChamp(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The nested set of a key, empty when absent or of another kind.
TProprietes SousEnsemble(const TProprietes& AProprietes, const QString& ACle)
{
    try {
        if (!AProprietes.ProprieteExiste(ACle)) return {};
        const TProprietes::TypeValeurProp v = AProprietes.GetAvecException(ACle);
        if (v.TypeProp == TProprietes::TypeTypeProp::tvProprietes) return v.VProprietes;
    } catch (const EExceptionPropriete&) {
    }
    return {};
}

// Tells a stored but empty set from an absent one, which SousEnsemble returns alike. The import
// needs the difference: an absent set empties the correspondence, an empty one is loaded.
bool EstSousEnsemble(const TProprietes& AProprietes, const QString& ACle)
{
    try {
        return AProprietes.ProprieteExiste(ACle)
               && AProprietes.GetAvecException(ACle).TypeProp == TProprietes::TypeTypeProp::tvProprietes;
    } catch (const EExceptionPropriete&) {
        return false;
    }
}

} // namespace

TProprietes LireEnsembleOption(const TProprietes& AProprietes, const QString& ACle)
{
    return SousEnsemble(AProprietes, ACle);
}

bool EstEnsembleOption(const TProprietes& AProprietes, const QString& ACle)
{
    return EstSousEnsemble(AProprietes, ACle);
}

// A value that Get refuses with EExceptionPropriete counts as absent, so one bad entry costs its
// own setting and not the whole reading. The two readers below follow the same rule.
int32_t LireEntierOption(const TProprietes& AProprietes, const QString& ACle, int32_t ADefaut)
{
    try {
        return AProprietes.Get(ACle, ADefaut);
    } catch (const EExceptionPropriete&) {
        return ADefaut;
    }
}

bool LireBooleenOption(const TProprietes& AProprietes, const QString& ACle, bool ADefaut)
{
    try {
        return AProprietes.Get(ACle, ADefaut);
    } catch (const EExceptionPropriete&) {
        return ADefaut;
    }
}

QString LireTexteOption(const TProprietes& AProprietes, const QString& ACle, const QString& ADefaut)
{
    try {
        return AProprietes.Get(ACle, ADefaut);
    } catch (const EExceptionPropriete&) {
        return ADefaut;
    }
}

TListeViewImportExportChamps ConvertirChampsPRS(const std::vector<TypeViewImportExportPRS>& AChamps, const QString& ASuffixe)
{
    TListeViewImportExportChamps r;
    r.reserve(AChamps.size());
    for (const TypeViewImportExportPRS& c : AChamps) {
        // A field without a display resource keeps an empty label. The table view makes no row for
        // it, but still finds its description when it is a composite.
        TypeViewImportExportChamp v{c.NomRef, c.NomAffichage ? LoadResString(*c.NomAffichage) : QString(), c.TailleFixe};
        // The suffix goes to the label of these two references alone; NomRef stays as it is, since
        // it is the key to the table's field.
        if (!ASuffixe.isEmpty() && (c.NomRef == QLatin1String("IDRapproch") || c.NomRef == QLatin1String("NewIDRappr")))
            v.NomAffichage += u' ' + ASuffixe;
        r.push_back(v);
    }
    return r;
}

// Copies the list and slips the new fields in right behind ANomRef. Here the suffix extends the
// references of the inserted fields, not their labels as in ConvertirChampsPRS.
TListeViewImportExportChamps InsererChampsPRSApres(const TListeViewImportExportChamps& AChamps, const QString& ANomRef,
                                                   const std::vector<TypeViewImportExportPRS>& AInseres,
                                                   const QString& ASuffixe)
{
    TListeViewImportExportChamps r;
    r.reserve(AChamps.size() + AInseres.size());
    bool trouve = false;
    for (const TypeViewImportExportChamp& c : AChamps) {
        r.push_back(c);
        // After the first match the rest is only copied, so a reference that occurs twice does not
        // receive the fields twice.
        if (trouve || c.NomRef != ANomRef) continue;
        trouve = true;
        for (TypeViewImportExportChamp i : ConvertirChampsPRS(AInseres)) {
            i.NomRef += ASuffixe;
            r.push_back(i);
        }
    }
    // Without a match r is a plain copy of AChamps: the new fields are in no place at all, hence
    // the report.
    if (!trouve) SignalerErreurInterne(QStringLiteral("InsererChampsPRSApres : champ %1 absent").arg(ANomRef));
    return r;
}

// --- source view ----------------------------------------------------------------------------

TViewImportSource::TViewImportSource() = default;

TViewImportSource::~TViewImportSource() = default;

// Takes ownership and destroys the previous source, so pointers to that one must not be used
// afterwards. Without a source the getters below answer 0, an empty name or -1.
void TViewImportSource::SetSource(std::unique_ptr<TSourceImport> ASource)
{
    FSource = std::move(ASource);
}

int32_t TViewImportSource::GetNbChampsSources() const
{
    return FSource ? FSource->GetNbChampsSources() : 0;
}

QString TViewImportSource::GetChampSource(int32_t APosition) const
{
    return FSource ? FSource->GetChampSource(APosition) : QString();
}

// Zero-based index of the first column of that name, -1 if there is none. With the text source,
// whose columns are "1", "2", "3", the name "2" gives 1.
int32_t TViewImportSource::IndexDuChamp(const QString& ANom) const
{
    if (!FSource) return -1;
    const QStringList& champs = FSource->ChampsSource();
    for (qsizetype i = 0; i < champs.size(); ++i)
        if (MemeNomChamp(champs[i], ANom)) return int32_t(i);
    return -1;
}

// --- table view -----------------------------------------------------------------------------

TViewImportExportTable::TViewImportExportTable(TBaseXiAvecSession* ABase, const QString& ANomRef, const QString& ALibelle,
                                               TImportExportClass AClasse, const TListeViewImportExportChamps& AChamps,
                                               const std::vector<TypeViewImportExportChampCategorie>& ACategories,
                                               const TypeContexteImportExport& AContexte,
                                               const TImportExport::TypeServices& AServices)
    : FBase(ABase), FTable(AClasse(ABase, AContexte, AServices)), FNomRef(ANomRef), FLibelle(ALibelle), FDescriptions(AChamps)
{
    // First pass, the rows. A description needs a label, a positive size and a path that the table
    // knows and no earlier row has taken. Row and path are added together, which starts the two
    // lists in step.
    for (const TypeViewImportExportChamp& d : AChamps) {
        if (d.NomAffichage.isEmpty() || d.TailleFixe <= 0) continue;
        const QString path = FTable->GetPathChampParNomRef(d.NomRef);
        if (path.isEmpty() || FChampsDisponibles.contains(path)) continue;
        FListeViewChamps.push_back(TypeViewImportExportChampComplet{path, {}, d.NomAffichage, d.TailleFixe});
        FChampsDisponibles.append(path);
    }
    // Second pass, once every row exists, because categories are attached by looking the row up. A
    // field without a row yields -1 and is passed over.
    for (const TypeViewImportExportChampCategorie& c : ACategories) {
        const int32_t i = IndiceLigne(FTable->GetPathChampParNomRef(c.NomRef));
        if (i >= 0 && c.Categorie) FListeViewChamps[size_t(i)].Categories.append(LoadResString(*c.Categorie));
    }
    // Third pass, over the table's own fields: composites hand their categories and their label
    // down to their sub-fields, and simple duplicable fields are noted if they have a category.
    for (int32_t k = 0; k < FTable->GetNbChamps(); ++k) {
        TChampImportExport* f = FTable->GetChamp(k);
        QStringList categories;
        for (const TypeViewImportExportChampCategorie& c : ACategories)
            if (c.Categorie && MemeNomChamp(c.NomRef, f->Nom())) categories.append(LoadResString(*c.Categorie));
        if (f->EstComposite()) {
            const TypeViewImportExportChamp* d = Description(f->Nom());
            // A composite without a description is left out with its sub-fields, which then get no
            // category from it.
            if (!d) continue;
            if (!d->NomAffichage.isEmpty()) categories.append(d->NomAffichage);
            DonnerCategories(f, categories);
        } else if (f->EstDuplicable() && !categories.isEmpty()) {
            EnregistrerDuplicable(f, categories);
        }
    }
}

TViewImportExportTable::~TViewImportExportTable() = default;

// The pointer leads into FDescriptions and is good only as long as that list is neither changed
// nor destroyed.
const TypeViewImportExportChamp* TViewImportExportTable::Description(const QString& ANom) const
{
    for (const TypeViewImportExportChamp& d : FDescriptions)
        if (MemeNomChamp(d.NomRef, ANom)) return &d;
    return nullptr;
}

void TViewImportExportTable::EnregistrerDuplicable(TChampImportExport* AChamp, const QStringList& ACategories)
{
    const QString path = AChamp->GetPath();
    // One entry per path, even if the field is reached twice. The entry's index is what
    // EstCategorieDuplicable returns and DupliquerCategorieParPosition expects; its count starts
    // at 0, meaning no copy yet.
    for (const TypeViewImportExportCategorieDuplicable& d : FListeCategoriesDuplicables)
        if (d.NomRef == path) return;
    FListeCategoriesDuplicables.push_back(TypeViewImportExportCategorieDuplicable{path, ACategories, 0});
}

// Walks down the composites with ACategories as a stack of the labels above the current level.
// Under A, a sub-composite B gives its rows A and B, while B's next sibling again sees A alone.
void TViewImportExportTable::DonnerCategories(TChampImportExport* AChamp, QStringList& ACategories)
{
    if (AChamp->EstDuplicable() && !ACategories.isEmpty()) EnregistrerDuplicable(AChamp, ACategories);
    for (TChampImportExport* s : AChamp->GetListeSousChamps()) {
        if (!ACategories.isEmpty()) {
            const int32_t i = IndiceLigne(s->GetPath());
            if (i >= 0) FListeViewChamps[size_t(i)].Categories.append(ACategories);
        }
        if (!s->EstComposite()) continue;
        const TypeViewImportExportChamp* d = Description(s->Nom());
        if (!d) continue;
        // Remembered so that the removal below matches the append. A composite with an empty label
        // adds no level, yet its sub-fields are still visited.
        const bool avecNom = !d->NomAffichage.isEmpty();
        if (avecNom) ACategories.append(d->NomAffichage);
        DonnerCategories(s, ACategories);
        // Without this, the following siblings would inherit the label of a composite they are not
        // in.
        if (avecNom) ACategories.removeLast();
    }
}

int32_t TViewImportExportTable::IndiceLigne(const QString& APath) const
{
    // Callers pass the result of a path lookup directly, and an empty path must match no row.
    if (APath.isEmpty()) return -1;
    for (size_t i = 0; i < FListeViewChamps.size(); ++i)
        if (FListeViewChamps[i].NomRef == APath) return int32_t(i);
    return -1;
}

QString TViewImportExportTable::GetNomChampParPosition(int32_t APosition) const
{
    // An empty path for a bad position is enough for the callers by position: IndiceLigne turns it
    // into -1, and they return an empty label or list.
    if (APosition < 0 || APosition >= GetNombreChamps()) return {};
    return FChampsDisponibles[APosition];
}

int32_t TViewImportExportTable::GetPositionChampParNom(const QString& ANom) const
{
    return int32_t(FChampsDisponibles.indexOf(ANom));
}

QString TViewImportExportTable::GetLibelleChampParNom(const QString& ANom, bool AAvecCategories) const
{
    const int32_t i = IndiceLigne(ANom);
    if (i < 0) return {};
    const TypeViewImportExportChampComplet& l = FListeViewChamps[size_t(i)];
    if (!AAvecCategories || l.Categories.isEmpty()) return l.NomAffichage;
    // Categories "A" and "B" with the label "Nom" give "A - B - Nom".
    return l.Categories.join(SeparateurCategories) + SeparateurCategories + l.NomAffichage;
}

QString TViewImportExportTable::GetLibelleChampParPosition(int32_t APosition, bool AAvecCategories) const
{
    return GetLibelleChampParNom(GetNomChampParPosition(APosition), AAvecCategories);
}

QStringList TViewImportExportTable::GetCategorieChampParNom(const QString& ANom) const
{
    const int32_t i = IndiceLigne(ANom);
    return i < 0 ? QStringList() : FListeViewChamps[size_t(i)].Categories;
}

QStringList TViewImportExportTable::GetCategoriesChampParPosition(int32_t APosition) const
{
    return GetCategorieChampParNom(GetNomChampParPosition(APosition));
}

void TViewImportExportTable::SetChoixTous(bool ATous)
{
    FChampsAExporter.clear();
    if (ATous) FChampsAExporter = FChampsDisponibles;
}

void TViewImportExportTable::SetChoixTousSauf(const QStringList& ASauf)
{
    FChampsAExporter.clear();
    // Walking the available fields keeps their order; a path in ASauf that the table lacks has no
    // effect.
    for (const QString& p : FChampsDisponibles)
        if (!ASauf.contains(p)) FChampsAExporter.append(p);
}

// Adds a field to the export at the place its display position calls for, not at the end. Bad
// positions and fields already chosen are ignored, so repeated calls do no harm.
void TViewImportExportTable::SetExportChampParPosition(int32_t APosition)
{
    if (APosition < 0 || APosition >= GetNombreChamps()) return;
    const QString& path = FChampsDisponibles[APosition];
    if (FChampsAExporter.contains(path)) return;
    // The place is the number of chosen fields displayed before this one. With a, b, c, d
    // available and a, d chosen, position 2 counts only a, so c goes to index 1 and the export
    // reads a, c, d.
    qsizetype place = 0;
    for (int32_t i = 0; i < APosition; ++i)
        if (FChampsAExporter.contains(FChampsDisponibles[i])) ++place;
    FChampsAExporter.insert(place, path);
}

void TViewImportExportTable::SetExportChampParNom(const QString& ANom)
{
    // An unknown name gives position -1, which the called method ignores.
    SetExportChampParPosition(GetPositionChampParNom(ANom));
}

void TViewImportExportTable::Exchange(int32_t APosition1, int32_t APosition2)
{
    const int32_t n = GetNombreChamps();
    if (APosition1 < 0 || APosition1 >= n || APosition2 < 0 || APosition2 >= n || APosition1 == APosition2) return;
    // Both export places are looked up before the available paths are swapped, while the positions
    // still name the original fields.
    const qsizetype e1 = FChampsAExporter.indexOf(FChampsDisponibles[APosition1]);
    const qsizetype e2 = FChampsAExporter.indexOf(FChampsDisponibles[APosition2]);
    if (e1 >= 0 && e2 >= 0) FChampsAExporter.swapItemsAt(e1, e2);
    FChampsDisponibles.swapItemsAt(APosition1, APosition2);
    // The paths have just changed places, so the first field is now found at APosition2. The rows,
    // not swapped yet, are located by path and then exchanged to bring the two lists back into
    // step.
    const int32_t l1 = IndiceLigne(FChampsDisponibles[APosition2]), l2 = IndiceLigne(FChampsDisponibles[APosition1]);
    if (l1 >= 0 && l2 >= 0) std::swap(FListeViewChamps[size_t(l1)], FListeViewChamps[size_t(l2)]);
}

// Each call returns a new object that the view does not keep. Fields are added in export order,
// and a path that leads to no field of the table is skipped.
TCorrespondanceExport* TViewImportExportTable::CreerCorrespondanceExport()
{
    auto* c = NewObject<TCorrespondanceExport>(FLibelle);
    for (const QString& path : FChampsAExporter)
        if (TChampImportExport* f = FTable->GetChampParNomRef(FTable->GetNomRefChampParPath(path))) c->AjouterChampAExporter(f);
    return c;
}

// Decides whether the export's EcrireOptions stores the position of each field.
bool TViewImportExportTable::MemoriserOrdreDesChamps() const
{
    return !FTable || FTable->AvecOrdreDesChampsIndifferent();
}

int32_t TViewImportExportTable::EstCategorieDuplicable(const QStringList& ACategories) const
{
    // The whole list must match, order included: "A", "B" is not "B", "A".
    for (size_t i = 0; i < FListeCategoriesDuplicables.size(); ++i)
        if (FListeCategoriesDuplicables[i].Categories == ACategories) return int32_t(i);
    return -1;
}

void TViewImportExportTable::DupliquerCategorieParPosition(int32_t APosition)
{
    if (APosition < 0 || size_t(APosition) >= FListeCategoriesDuplicables.size()) return;
    // A reference, since the count is raised at the end; nothing here adds to this list, which
    // would invalidate it.
    TypeViewImportExportCategorieDuplicable& d = FListeCategoriesDuplicables[size_t(APosition)];
    const QString nom = FTable->GetNomRefChampParPath(d.NomRef);
    TChampImportExport* copie = FTable->DupliqueEtDeclareChampParNomRef(nom);
    // Leaves before any list or count has changed, so a refused copy has no trace in the view.
    if (!copie) return;
    const uint32_t numero = d.NombreDuplication + 1;
    // the rows of the field (and of its sub-fields), after those of its previous copy
    const QString racinePrecedente =
        d.NombreDuplication == 0 ? d.NomRef : FTable->GetPathChampParNomRef(FTable->GetNomRefChampDupliqueDeNomRef(nom, d.NombreDuplication));
    const QString racineCopie = copie->GetPath();
    // Becomes the index of the last row of the previous copy, or of the original for the first
    // copy, so that copies line up in the order they were made.
    qsizetype apres = -1;
    TListeViewImportExportChampsComplet nouvelles;
    for (qsizetype i = 0; i < FChampsDisponibles.size(); ++i) {
        const QString& p = FChampsDisponibles[i];
        // The '~' marks the step down to a sub-field. Testing for it keeps a path "AB" from
        // passing as a child of "A".
        if (p == racinePrecedente || p.startsWith(racinePrecedente + u'~')) apres = i;
    }
    // The rows to copy are picked by the original's path and gathered in a separate list, because
    // inserting into FListeViewChamps during this loop would invalidate its iterators.
    for (const TypeViewImportExportChampComplet& l : FListeViewChamps) {
        if (!(l.NomRef == d.NomRef || l.NomRef.startsWith(d.NomRef + u'~'))) continue;
        TypeViewImportExportChampComplet c = l;
        // Replaces the root and keeps the rest: with original "A" and copy "C", the row "A~B"
        // becomes "C~B", and "A" itself becomes "C".
        c.NomRef = racineCopie + l.NomRef.mid(d.NomRef.size());
        // The number goes where it sets the copies apart: for a first copy under PereComposite,
        // category "A" and label "Nom" become "A 1" and "Nom"; otherwise the label becomes "Nom
        // 1".
        if (copie->PereComposite() && !c.Categories.isEmpty()) c.Categories.last() += u' ' + QString::number(numero);
        else c.NomAffichage += u' ' + QString::number(numero);
        nouvelles.push_back(c);
    }
    // If no row of the previous copy was found, the new rows go to the end.
    qsizetype place = apres < 0 ? FChampsDisponibles.size() : apres + 1;
    for (const TypeViewImportExportChampComplet& c : nouvelles) {
        FChampsDisponibles.insert(place, c.NomRef);
        // The same index serves both lists, which is right only while they are in step. The new
        // fields are not added to the export choice.
        FListeViewChamps.insert(FListeViewChamps.begin() + place, c);
        ++place;
    }
    // Raised last: the next call derives the previous copy's path from it, and the import's
    // EcrireOptions saves it.
    d.NombreDuplication = numero;
}

// --- base views -----------------------------------------------------------------------------

TViewImportExportBase::TViewImportExportBase(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte,
                                             const TImportExport::TypeServices& AServices)
    : FBase(ABase), FContexte(AContexte), FHashMapInterfaces(AServices)
{
}

TViewImportExportBase::~TViewImportExportBase() = default;

// Tables are declared here and not in the constructor, where a virtual call would not reach a
// derived class.
void TViewImportExportBase::AfterConstruction()
{
    inherited::AfterConstruction();
    DeclarerTables();
}

void TViewImportExportBase::DeclarerTable(const QString& ANomRef, const QString& ALibelle, TImportExportClass AClasse,
                                          const TListeViewImportExportChamps& AChamps, const QString& ANomFic)
{
    // The order of the declarations fixes the positions that SetTableActive takes. Categories
    // start out empty.
    FListeDescTable.push_back(TypeDescriptionTable{ANomRef, ALibelle, AClasse, AChamps, {}, ANomFic});
}

// A position out of range leaves the current view as it is. A valid one always builds a new view,
// even for the table already active, so choices and copies made in the old one are lost.
void TViewImportExportBase::SetTableActive(int32_t APosition)
{
    if (APosition < 0 || APosition >= GetNombreTables()) return;
    // The old view goes first and the position is cleared with it. If building the new view
    // throws, the state is plainly "no active table", not a position without its view.
    FViewTable.reset();
    FPositionCourante = -1;
    const TypeDescriptionTable& d = FListeDescTable[size_t(APosition)];
    FViewTable.reset(NewObject<TViewImportExportTable>(FBase, d.NomRef, d.Libelle, d.VWTable, d.Champs, d.Categories,
                                                       FContexte, FHashMapInterfaces));
    FPositionCourante = APosition;
}

QString TViewImportExportBase::GetLibelleTableParPosition(int32_t APosition) const
{
    if (APosition < 0 || APosition >= GetNombreTables()) return {};
    return FListeDescTable[size_t(APosition)].Libelle;
}

QString TViewImportExportBase::GetNomFichierTableCourante() const
{
    if (FPositionCourante < 0) return {};
    return FListeDescTable[size_t(FPositionCourante)].NomFic;
}

QString TViewImportExportBase::GetNomRefTableCourante() const
{
    if (FPositionCourante < 0) return {};
    return FListeDescTable[size_t(FPositionCourante)].NomRef;
}

// Restores the file name and the correspondence of the active table. With no saved set the
// correspondence is emptied, so nothing from another table lingers in it, and the file name is
// kept.
void TViewImportBase::LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorrespondance)
{
    if (!FViewTable) return;
    const QString cle = FViewTable->NomRef();
    if (!EstSousEnsemble(AProprietes, cle)) {
        if (ACorrespondance) ACorrespondance->Vider();
        return;
    }
    const TProprietes ensemble = SousEnsemble(AProprietes, cle);
    const QString nom = LireTexteOption(ensemble, CleDernierFichierNom, QString());
    // Tested on the key and not on the text: a missing name keeps the current one, a saved empty
    // name replaces it.
    if (ensemble.ProprieteExiste(CleDernierFichierNom)) FViewTable->SetNomFichier(nom);
    // the saved counts of copies are replayed by the table with the correspondence
    if (ACorrespondance) FViewTable->Table()->ChargerCorrespondance(ACorrespondance, ensemble);
}

bool TViewImportBase::ExisteOptions(const TProprietes& AProprietes) const
{
    return FViewTable && EstSousEnsemble(AProprietes, FViewTable->NomRef());
}

void TViewImportBase::EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorrespondance)
{
    if (!FViewTable) throw EExceptionImportExport(LoadResString(SImportAucuneTableActive));
    // Starts from an empty set, unlike the export, which completes the saved one. With a null
    // correspondence the set therefore carries the file name alone.
    TProprietes ensemble;
    if (ACorrespondance) {
        ACorrespondance->Sauvegarder(ensemble);
        if (FViewTable->AvecDuplicationCategorie()) {
            TProprietes duplique;
            // Every duplicable field is written, those without a copy with 0, under its reference
            // and not its path.
            for (const TypeViewImportExportCategorieDuplicable& d : FViewTable->ListeCategoriesDuplicables())
                duplique.Affecter(FViewTable->Table()->GetNomRefChampParPath(d.NomRef), d.NombreDuplication);
            ensemble.Affecter(CleDuplique, duplique);
        }
    }
    if (ensemble.ProprieteExiste(CleDernierFichier) && !EstSousEnsemble(ensemble, CleDernierFichier))
        ensemble.Supprimer(CleDernierFichier, false);
    ensemble.Affecter(CleDernierFichierNom, FViewTable->NomFichier());
    AProprietes.Affecter(FViewTable->NomRef(), ensemble);
}

void TViewExportBase::SetNombreDeLignes(bool ATout)
{
    // Does nothing when the active table is not a TExport.
    if (auto* e = dynamic_cast<TExport*>(Table())) e->SetNombreTuple(ATout ? -1 : 10);
}

TCorrespondanceExport* TViewExportBase::CreerCorrespondanceExport()
{
    return FViewTable ? FViewTable->CreerCorrespondanceExport() : nullptr;
}

// Rebuilds order and choice from the saved set. It begins with no field chosen, so that the count
// taken after the loop reflects the saved options alone.
void TViewExportBase::LireOptions(const TProprietes& AProprietes)
{
    if (!FViewTable) return;
    const TProprietes ensemble = SousEnsemble(AProprietes, FViewTable->NomRef());
    FViewTable->SetNomFichier(LireTexteOption(ensemble, CleDernierFichier, FViewTable->NomFichier()));
    FViewTable->SetChoixTous(false);
    // A copy of the order, because Exchange rearranges the view's list during the loop.
    const QStringList ordre = FViewTable->ListeChamps();
    const int32_t n = FViewTable->GetNombreChamps();
    for (const QString& path : ordre) {
        // Saved positions count from 1, which leaves 0 to mean that none was stored.
        const int32_t position = LireEntierOption(ensemble, path, 0);
        const int32_t actuelle = FViewTable->GetPositionChampParNom(path);
        // With a, b, c and saved positions a=2, b=3, c=1, moving a gives b, a, c, moving b gives
        // c, a, b, and c is already in place. As long as saved positions differ, a field once
        // placed is not moved again, so choosing it right after its own move puts it at the
        // correct export place.
        if (position >= 1 && position <= n && position - 1 != actuelle) FViewTable->Exchange(actuelle, position - 1);
        if (LireBooleenOption(ensemble, QStringLiteral("Exporter_") + path, false)) FViewTable->SetExportChampParNom(path);
    }
    // No chosen field, whether nothing was saved or everything was saved as off, leads to the
    // default choice: all fields except those the export lists as not to be selected
    // automatically.
    FFormatTableVide = FViewTable->GetNombreChampsAExporter() == 0;
    if (FFormatTableVide) {
        const auto* e = dynamic_cast<const TExport*>(Table());
        FViewTable->SetChoixTousSauf(e ? e->ChampsANePasSelectionnerAutomatiquement() : QStringList());
    }
}

void TViewExportBase::EcrireOptions(TProprietes& AProprietes)
{
    if (!FViewTable) throw EExceptionImportExport(LoadResString(SImportAucuneTableActive));
    // Starting from the saved set keeps entries that the loop below does not rewrite.
    TProprietes ensemble = SousEnsemble(AProprietes, FViewTable->NomRef());
    ensemble.Affecter(CleDernierFichier, FViewTable->NomFichier());
    const bool ordre = FViewTable->MemoriserOrdreDesChamps();
    for (int32_t i = 0; i < FViewTable->GetNombreChamps(); ++i) {
        const QString path = FViewTable->GetNomChampParPosition(i);
        if (ordre) ensemble.Affecter(path, i + 1);
        // Written for unchosen fields too, so that a "true" from an earlier save is overwritten.
        ensemble.Affecter(QStringLiteral("Exporter_") + path, FViewTable->GetPositionExportParNom(path) >= 0);
    }
    AProprietes.Affecter(FViewTable->NomRef(), ensemble);
}

// --- export target --------------------------------------------------------------------------

QString TViewExportCible::GetExtensionCible() const
{
    // The clipboard and the simulation write no file: they leave the switch and get an empty
    // extension, as they get an empty filter below.
    switch (FTypeCible) {
    case TypeCibleExport::tceTexteLongueurFixe:
    case TypeCibleExport::tceTexteAvecSeparateur: return QStringLiteral("txt");
    case TypeCibleExport::tceCSV: return QStringLiteral("csv");
    case TypeCibleExport::tceDBASE: return QStringLiteral("dbf");
    case TypeCibleExport::tceXML: return QStringLiteral("xml");
    case TypeCibleExport::tceClipboard:
    case TypeCibleExport::tceSimulation: break;
    }
    return {};
}

TypeDefinitionsFiltre TViewExportCible::GetFiltreCible() const
{
    const auto un = [](const TResourceString& ATitre, const char* AExtension) {
        return TypeDefinitionsFiltre::Create({TypeDefinitionFiltre::Create(LoadResString(ATitre), QString::fromLatin1(AExtension))},
                                             false);
    };
    switch (FTypeCible) {
    case TypeCibleExport::tceTexteLongueurFixe:
    case TypeCibleExport::tceTexteAvecSeparateur: return un(SFiltreFichierTexte, ".txt");
    case TypeCibleExport::tceCSV: return un(SFiltreFichierCSV, ".csv");
    case TypeCibleExport::tceDBASE: return un(SFiltreFichierDBASE, ".dbf");
    case TypeCibleExport::tceXML: return un(SFiltreFichierXML, ".xml");
    case TypeCibleExport::tceClipboard:
    case TypeCibleExport::tceSimulation: break;
    }
    return {};
}

void TViewExportCible::LireOptions(const TProprietes& AProprietes)
{
    const int32_t type = LireEntierOption(AProprietes, QStringLiteral("TYPECIBLE"), 1);
    // A number outside 0 to 6 falls back to 1, so the cast cannot yield a value that the switches
    // above have no case for.
    FTypeCible = static_cast<TypeCibleExport>(type >= 0 && type <= 6 ? type : 1);
    FAvecEntete = LireBooleenOption(AProprietes, QStringLiteral("AVECENTETE"), true);
    const int32_t separateur = LireEntierOption(AProprietes, QStringLiteral("SEPARATEUR"), 9);
    // The separator is stored as its character code: 59 gives ';' and the default 9 a tab. A QChar
    // holds one UTF-16 unit, so 0, negative codes and anything above 0xFFFF become a tab.
    FSeparateur = separateur > 0 && separateur <= 0xFFFF ? QChar(char16_t(separateur)) : QChar(u'\t');
    const int32_t encodage = LireEntierOption(AProprietes, QStringLiteral("ENCODAGE"), 1);
    FEncodage = static_cast<TypeEncodageFichier>(encodage >= 0 && encodage <= 2 ? encodage : 1);
}

// These entries go straight into AProprietes, not into a table's set. The enumerations are saved
// as their numbers, so renumbering them would change the meaning of options already saved.
void TViewExportCible::EcrireOptions(TProprietes& AProprietes) const
{
    AProprietes.Affecter(QStringLiteral("TYPECIBLE"), int32_t(FTypeCible));
    AProprietes.Affecter(QStringLiteral("AVECENTETE"), FAvecEntete);
    AProprietes.Affecter(QStringLiteral("SEPARATEUR"), int32_t(FSeparateur.unicode()));
    AProprietes.Affecter(QStringLiteral("ENCODAGE"), int32_t(FEncodage));
}
