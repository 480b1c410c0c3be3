/*
 * Builds the cutscene page and paints its stage: a toolbar that steps through the scene, a canvas
 * of tiles, people and actors, status lines, and an inspector form. Toolbar and canvas input goes
 * through run(), which gives runPageCommand the model command plus a rebuild made of the model's
 * build() and then showModel(). showModel() copies the model into the controls and fits and
 * repaints the canvas. The canvas holds no stage state: at each paint it reads the page's model
 * and image cache, and it sends clicks back through run().
 */
#include "kestrune_editor/ui/map/cutscene_editor.hpp"

#include <cmath>
#include <exception>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/resizable_panel.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/map/grid_page_input.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }


// Plain text format keeps markup characters in the shown text literal, where a label would
// otherwise guess at rich text.
QLabel* smallLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    label->setFont(small);
    return label;
}

// A label under a square: bold, 11 px, with a soft dark halo, centred on the
// square, its top 14 px above the square's bottom edge.
void squareLabel(QPainter& painter, const QRectF& square, const QString& text, const QColor& colour) {
    // The font and pen stay changed on the painter afterwards, so code that paints after a label
    // has to set its own pen.
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    // The box is far wider than a square so that long ids fit. A square from x 96 to 144 has its
    // centre at 120, and its label box runs from -80 to 320.
    const QRectF box(square.center().x() - 200, square.bottom() - 14, 400, 14);
    painter.setPen(QColor(0, 0, 0, 170));
    // The halo is the same text in translucent black, shifted one pixel in each of four
    // directions; the coloured text has to come last to lie on top.
    for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        painter.drawText(box.translated(d), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace

// Lays out two columns: the toolbar, stage and status lines on the left, and the resizable
// inspector on the right. The controls are created without model values, which arrive with the
// refresh() at the end.
CutsceneEditor::CutsceneEditor(EditorSession& session, JsonPath path, FormServices forms,
                                       CutsceneEditorModel::Play onPlay, QWidget* parent)
    : ShellPage(parent),
      session_(session),
      forms_(std::move(forms)),
      model_(session, path, std::move(onPlay), [this](const std::string& text) {
          // The reporter is a callback that may be empty, and calling an empty std::function would
          // throw.
          if (forms_.report) forms_.report(qs(text));
      }) {
    setObjectName("cutscene-editor");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    auto* toolbar = new QWidget(left);
    toolbar->setObjectName("scene-toolbar");
    auto* tools = new FlowLayout(toolbar, 4);
    tools->setContentsMargins(6, 4, 6, 4);
    previous_ = new QToolButton(toolbar);
    previous_->setObjectName("scene-previous");
    previous_->setText(QString::fromUtf8("◀"));
    previous_->setToolTip("Previous step");
    previous_->setAutoRaise(true);
    showFocusRing(previous_);
    connect(previous_, &QToolButton::clicked, this, [this] { run([&] { model_.previous(); }); });
    tools->addWidget(previous_);
    slider_ = new QSlider(Qt::Horizontal, toolbar);
    slider_->setObjectName("scene-step");
    slider_->setFixedWidth(220);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    showFocusRing(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // valueChanged also fires when code moves the slider. While showModel() is filling the
        // controls, such a change must not return to the model as a user's step.
        if (showing_) return;
        run([&] { model_.setStep(value); });
    });
    tools->addWidget(slider_);
    sliderLabel_ = smallLabel(toolbar);
    sliderLabel_->setObjectName("scene-step-label");
    tools->addWidget(sliderLabel_);
    next_ = new QToolButton(toolbar);
    next_->setObjectName("scene-next");
    next_->setText(QString::fromUtf8("▶"));
    next_->setToolTip("Next step");
    next_->setAutoRaise(true);
    showFocusRing(next_);
    connect(next_, &QToolButton::clicked, this, [this] { run([&] { model_.next(); }); });
    tools->addWidget(next_);
    stepText_ = new QLabel(toolbar);
    stepText_->setObjectName("scene-step-text");
    stepText_->setTextFormat(Qt::PlainText);
    tools->addWidget(stepText_);
    tools->addWidget(gridToolbarGap(toolbar, 12 - 4));
    actorChoice_ = new QWidget(toolbar);
    auto* choiceLayout = new QHBoxLayout(actorChoice_);
    // Room for the focus ring drawn just outside the drop-down.
    choiceLayout->setContentsMargins(0, 2, 2, 2);
    choiceLayout->setSpacing(4);
    choiceLayout->addWidget(new QLabel("Place:", actorChoice_));
    actors_ = new QComboBox(actorChoice_);
    actors_->setObjectName("scene-actor");
    showFocusRing(actors_);
    // activated fires only when the user picks an entry, unlike currentIndexChanged, so the
    // setCurrentIndex() in showModel() does not count as choosing an actor.
    connect(actors_, &QComboBox::activated, this, [this](int index) {
        run([&] { model_.chooseActor(actors_->itemText(index).toStdString()); });
    });
    choiceLayout->addWidget(actors_);
    tools->addWidget(actorChoice_);
    tools->addWidget(gridToolbarGap(toolbar, 12 - 4));
    // The two zoom buttons wrap as a whole.
    QHBoxLayout* zoom = gridToolbarGroup(toolbar, tools);
    // The zoom buttons belong to the group's own widget rather than to the toolbar, because the
    // flow layout moves that widget as one item.
    auto* zoomOut = new QToolButton(zoom->parentWidget());
    zoomOut->setObjectName("scene-zoom-out");
    zoomOut->setText(QString::fromUtf8("−"));
    zoomOut->setToolTip("Zoom out");
    zoomOut->setAutoRaise(true);
    showFocusRing(zoomOut);
    connect(zoomOut, &QToolButton::clicked, this, [this] { run([&] { model_.zoomOut(); }); });
    zoom->addWidget(zoomOut);
    auto* zoomIn = new QToolButton(zoom->parentWidget());
    zoomIn->setObjectName("scene-zoom-in");
    zoomIn->setText("+");
    zoomIn->setToolTip("Zoom in");
    zoomIn->setAutoRaise(true);
    showFocusRing(zoomIn);
    connect(zoomIn, &QToolButton::clicked, this, [this] { run([&] { model_.zoomIn(); }); });
    zoom->addWidget(zoomIn);
    play_ = new QPushButton("Play in the game", toolbar);
    play_->setObjectName("scene-play");
    play_->setIcon(makeIcon(IconKind::play, accentColor()));
    play_->setFlat(true);
    showFocusRing(play_);
    connect(play_, &QPushButton::clicked, this, [this] { run([&] { model_.play(); }); });
    tools->addWidget(play_);
    leftLayout->addWidget(toolbar);
    leftLayout->addWidget(gridPageDivider(left, false));

    scroll_ = new PanScrollView(left);
    // The same grey that the canvas fills itself with, so the area around a stage smaller than the
    // viewport shows no seam.
    QPalette dark = scroll_->palette();
    dark.setColor(QPalette::Window, QColor::fromRgba(0xFF202020));
    scroll_->setPalette(dark);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_ = new StageCanvas(*this);
    scroll_->setContent(canvas_);
    leftLayout->addWidget(scroll_, 1);
    leftLayout->addWidget(gridPageDivider(left, false));

    auto* status = new QWidget(left);
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    statusLayout->setSpacing(2);
    nextLine_ = gridStatusLine(status, "scene-next-line", 1, false);
    statusLayout->addWidget(nextLine_);
    lastLine_ = gridStatusLine(status, "scene-last-line", 2);
    statusLayout->addWidget(lastLine_);
    auto* hintRow = new QHBoxLayout;
    portraitText_ = new QLabel("Portrait: ", status);
    hintRow->addWidget(portraitText_);
    portrait_ = new QLabel(status);
    portrait_->setObjectName("scene-portrait");
    // Matches the 120 × 64 box that showModel() scales portraits into; change both together.
    portrait_->setFixedSize(120, 64);
    hintRow->addWidget(portrait_);
    hint_ = smallLabel(status);
    hint_->setObjectName("scene-hint");
    hint_->setWordWrap(true);
    hintRow->addWidget(hint_, 1);
    statusLayout->addLayout(hintRow);
    leftLayout->addWidget(status);
    row->addWidget(left, 1);

    auto* inspectorScroll = new QScrollArea(this);
    inspectorScroll->setWidgetResizable(true);
    inspectorScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inspectorScroll->setFrameShape(QFrame::NoFrame);
    leaveTabToControls(inspectorScroll);
    auto* inspector = new QWidget(inspectorScroll);
    auto* column = new QVBoxLayout(inspector);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    title_ = makeHeading(QString(), inspector, 4);
    title_->setObjectName("scene-title");
    column->addWidget(title_);
    QLabel* pathText = smallLabel(inspector);
    pathText->setText(qs(path.toString()));
    column->addWidget(pathText);
    // The form edits the same path that the model was given, so the fields and the stage describe
    // the same cutscene.
    form_ = new FieldList(forms_, path, cutsceneSpec().fields(), inspector);
    form_->setObjectName(qs("scene-form:" + path.toString()));
    column->addWidget(form_);
    column->addStretch(1);
    inspectorScroll->setWidget(inspector);
    auto* panel = new ResizablePanel("cutscene-inspector", inspectorScroll, 460, 320, 900, this);
    panel->setObjectName("cutscene-inspector");
    row->addWidget(panel);

    // Has to stay last: it writes to the controls, the canvas and the form, which must all exist
    // by then.
    refresh();
}

// The rebuild passed here leaves the form alone; only refresh() also calls form_->refresh().
void CutsceneEditor::run(const std::function<void()>& command) {
    runPageCommand(
        command,
        [this] {
            model_.build();
            showModel();
        },
        forms_.report);
}

void CutsceneEditor::refresh() {
    try {
        // The model is rebuilt first because showModel() reads its results. If build() throws, the
        // form and the controls keep what they showed before.
        model_.build();
        form_->refresh();
        showModel();
    } catch (const std::exception&) {
        // A page never lets a failure escape a rebuild; the next change
        // rebuilds it again.
    }
}

// Copies the model's current state into the controls and the canvas. It does not rebuild the
// model, so build() has to run first, as it does in both run() and refresh().
void CutsceneEditor::showModel() {
    // Setting the controls from the model must not feed back into it.
    showing_ = true;
    const int64_t n = model_.stepCount();
    previous_->setEnabled(model_.canPrevious());
    next_->setEnabled(model_.canNext());
    {
        // The range is set before the value because a slider clamps to its current range: going
        // from 3 steps to 8 with step 5 current, the other order would stop at 3. setRange() can
        // move the value too, hence the blocker around both calls.
        const QSignalBlocker block(slider_);
        // The range includes both 0 and n, so 5 steps give 6 positions. The cap at 2^30 keeps the
        // 64-bit count within an int.
        slider_->setRange(0, static_cast<int>(std::min<int64_t>(n, 1 << 30)));
        slider_->setValue(static_cast<int>(model_.step()));
        slider_->setEnabled(n > 0);
    }
    sliderLabel_->setText(qs(model_.sliderLabel()));
    slider_->setToolTip(qs(model_.sliderLabel()));
    stepText_->setText(qs(model_.stepText()));
    actorChoice_->setVisible(model_.showsActorChoice());
    {
        const QSignalBlocker block(actors_);
        QStringList ids;
        for (const std::string& id : model_.actorIds()) ids << qs(id);
        // The drop-down is refilled only when its ids or their order differ from the model's, so
        // an ordinary step or zoom leaves its entries in place.
        QStringList current;
        for (int i = 0; i < actors_->count(); ++i) current << actors_->itemText(i);
        if (current != ids) {
            actors_->clear();
            actors_->addItems(ids);
        }
        // An id that is not in the list gives index -1, which leaves the drop-down with no current
        // entry. Without a chosen actor the index is not touched here.
        if (model_.actor()) actors_->setCurrentIndex(static_cast<int>(ids.indexOf(qs(*model_.actor()))));
    }
    play_->setVisible(model_.playId().has_value());

    const QString nextText = qs(model_.nextLine());
    nextLine_->setToolTip(nextText);
    nextLine_->setText(nextText);
    const auto last = model_.lastLine();
    lastLine_->setVisible(last.has_value());
    lastLine_->setText(last ? qs(*last) : QString());
    // The portrait row needs both a portrait in the current state and an image store; otherwise
    // its caption and picture are hidden together.
    const auto& portrait = model_.state().portrait;
    const bool showPortrait = portrait && session_.images();
    portraitText_->setVisible(showPortrait);
    portrait_->setVisible(showPortrait);
    if (showPortrait) {
        // A picture that cannot be had comes back as a null image and sets an empty pixmap, so the
        // previous portrait does not linger. Others are fitted with their proportions kept: 200 ×
        // 100 becomes 120 × 60.
        const QImage& picture = images_.of(session_.images()->get("pictures", *portrait));
        portrait_->setPixmap(picture.isNull() ? QPixmap()
                                              : QPixmap::fromImage(picture.scaled(120, 64, Qt::KeepAspectRatio,
                                                                                  Qt::FastTransformation)));
    }
    hint_->setText(qs(model_.hint()));
    title_->setText(qs(model_.title()));
    // A zoom changes the canvas size, but a step may change only the contents, so the repaint is
    // requested in either case.
    canvas_->fitToStage();
    canvas_->update();
    showing_ = false;
}

// Created without a parent; the page's constructor then hands it to the scroll view as its
// content.
StageCanvas::StageCanvas(CutsceneEditor& view) : QWidget(nullptr), view_(view) {
    setObjectName("scene-canvas");
    setCursor(Qt::PointingHandCursor);
}

void StageCanvas::fitToStage() {
    // The margin is added on both sides. If the view were 10 squares of 32 px with a margin of 8,
    // the side would be 336.
    const int side = static_cast<int>(CutsceneEditorModel::kViewSize * view_.model_.cellSize()) + 2 * margin;
    if (size() != QSize(side, side)) setFixedSize(side, side);
}

// Reverses the painter's margin shift and scaling. The result is not clamped, so a point in the
// margin gives a square outside the view.
Cell StageCanvas::squareAt(QPointF point) const {
    const double s = view_.model_.cellSize();
    // floor() rather than a plain cast, which rounds toward zero: with 32 px squares, a point 4 px
    // left of the stage gives -0.125, which must become -1 and not square 0.
    return Cell{static_cast<int64_t>(std::floor((point.x() - margin) / s)),
                static_cast<int64_t>(std::floor((point.y() - margin) / s))};
}

// Paints the stage in numbered layers, each over the one before, so their order decides what
// covers what. Exceptions are caught here because they must not pass through Qt's event handling.
void StageCanvas::paintEvent(QPaintEvent*) {
    try {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0xFF202020));
        // From here on, square 0,0 of the view starts at the origin; squareAt() subtracts the same
        // margin.
        painter.translate(margin, margin);
        const CutsceneEditorModel& m = view_.model_;
        const double s = m.cellSize();
        const int64_t n = CutsceneEditorModel::kViewSize;
        const auto& images = view_.session_.images();
        auto squareRect = [s](Cell view) {
            return QRectF(static_cast<double>(view.x) * s, static_cast<double>(view.y) * s, s, s);
        };
        // Draws a picture from the store, or nothing when it is missing. Without a store it paints
        // a smaller box in a colour derived from the id: at 48 px the inset is 9.6 px a side,
        // leaving 28.8 px.
        auto draw = [&](const char* kind, const std::string& id, const QRectF& box) {
            if (images) {
                const QImage& picture = view_.images_.of(images->get(kind, id));
                if (picture.isNull()) return;
                painter.save();
                // Pixels stay sharp when enlarged, and the save and restore around this keep the
                // hint from reaching other layers.
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawImage(box, picture);
                painter.restore();
            } else {
                const double inset = 0.2 * s;
                painter.fillRect(box.adjusted(inset, inset, -inset, -inset), QColor::fromRgba(MapPainter::flatColour(id)));
            }
        };

        // 1. Tiles.
        for (int64_t y = 0; y < n; ++y) {
            for (int64_t x = 0; x < n; ++x) {
                const Cell view{x, y};
                const auto tile = m.tileAt(view);
                // A square without a tile is painted black, which sets it apart from the dark grey
                // around the stage.
                if (!tile) {
                    painter.fillRect(squareRect(view), Qt::black);
                } else {
                    draw("tiles", view_.session_.tileImage(*tile), squareRect(view));
                }
            }
        }
        // 2. Grid lines.
        painter.setPen(QPen(QColor::fromRgba(0x22000000), 1));
        // One more line than there are squares in each direction, so the right and bottom edges
        // are closed too.
        for (int64_t i = 0; i <= n; ++i) {
            const double at = static_cast<double>(i) * s;
            painter.drawLine(QPointF(at, 0), QPointF(at, static_cast<double>(n) * s));
            painter.drawLine(QPointF(0, at), QPointF(static_cast<double>(n) * s, at));
        }
        // Taken once, so all the layers below draw from the same snapshot.
        const StageView stage = m.view();
        // 3. People of the stage map.
        for (const auto& person : stage.npcs) {
            // viewOf() is empty for a square that is not in view, and such a person is skipped;
            // the actor layers do the same.
            if (auto view = m.viewOf(person.at)) draw("sprites", person.sprite, squareRect(*view));
        }
        // 4. The walk of the next step, broken where it leaves the view.
        if (stage.pathFrom && !stage.path.empty()) {
            // Saved so that antialiasing does not carry over to the outlines drawn later.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            const QColor amber = QColor::fromRgba(0xCCFFD54F);
            // Empty when the walk starts out of view; the first square in view then gets a dot but
            // no line leading to it.
            std::optional<Cell> previous = m.viewOf(*stage.pathFrom);
            for (const Cell& square : stage.path) {
                const auto view = m.viewOf(square);
                if (view) {
                    const QPointF centre = squareRect(*view).center();
                    if (previous) {
                        painter.setPen(QPen(amber, 3));
                        painter.drawLine(squareRect(*previous).center(), centre);
                    }
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(amber);
                    painter.drawEllipse(centre, 0.12 * s, 0.12 * s);
                }
                // Assigned even when the square is out of view, which is what breaks the line.
                // With A in view, B out and C in, A and C get dots but no line joins them across
                // the gap.
                previous = view;
            }
            painter.restore();
        }
        // 5. Hidden actors: a faint outline and the id in parentheses.
        for (const auto& actor : stage.hiddenActors) {
            const auto view = m.viewOf(actor.at);
            if (!view) continue;
            // Width 0 is a cosmetic pen, one pixel wide at any scale. It is set for each actor
            // because squareLabel() leaves its own pen behind.
            QPen pen(QColor(255, 255, 255, 97), 0);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(squareRect(*view).adjusted(2, 2, -2, -2));
            squareLabel(painter, squareRect(*view), qs("(" + actor.id + ")"), QColor(255, 255, 255, 138));
        }
        // 6. Visible actors, later ones on top.
        for (const auto& actor : stage.actors) {
            // Actors are painted in list order, so when two share a square, the later sprite and
            // label cover the earlier ones.
            const auto view = m.viewOf(actor.at);
            if (!view) continue;
            draw("sprites", actor.sprite, squareRect(*view));
            squareLabel(painter, squareRect(*view), qs(actor.id), Qt::white);
        }
        // 7. The chosen actor.
        if (stage.chosen) {
            // Painted last so that no sprite covers the frame, and left out when the actor's
            // square is outside the view.
            if (const auto view = m.viewOf(Cell{stage.chosen->x, stage.chosen->y})) {
                painter.setPen(QPen(QColor::fromRgba(0xFF00B8D4), 2));
                painter.setBrush(Qt::NoBrush);
                // An inset of 1 with a pen 2 px wide keeps the stroke inside the square, covering
                // its outermost 2 px.
                painter.drawRect(squareRect(*view).adjusted(1, 1, -1, -1));
            }
        }
    } catch (const std::exception&) {
    }
}

void StageCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The position is relative to the canvas itself, so scrolling needs no correction here.
    const Cell square = squareAt(event->position());
    view_.run([&] { view_.model_.click(square); });
}

} // namespace kestrune
