/*
 * Builds the emulator's front-panel window and drives it from the 8085 simulator's memory. The
 * constructor lays out the board picture, one generated keycap per Key_Codes row, the digit
 * display, four register text boxes and one PortPanel per described port. It routes every click
 * and timer tick through guarded. Key handlers change the shared mode flags (Exam_Reg_Mode,
 * Go_Pending, Address_Entry, Single_Step_Mode, Show_Current_Data), choose which timers run and
 * pass key codes to the simulator through Send_Key; four display timers then poll the simulator
 * every 300 ms and redraw the digits and boxes. startUp must run before any handler, since it
 * creates Simulator and sets Key_Data_Address.
 */
#include "panel/form1.h"

#include "automation/standin_simulator.h"
#include "primitives/artwork.h"
#include "primitives/hextext.h"
#include "primitives/text_box.h"
#include "primitives/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <stdexcept>

namespace panel {

using primitives::hexText;
using primitives::Picture;
using primitives::PictureCanvas;
using primitives::Split_Hex;
using primitives::SplitText;
using primitives::TextBox;
using primitives::twipsToPixels;
namespace artwork = primitives::artwork;

// The text of the modal box that SINGLE STEP opens before it enters single-step mode.
const char* const kSingleStepNotice =
    "Single Step Simulation is difficult to do it her since it's hardware / software interface , It's depend on the "
    "instruction cycle time in the CPU & the Timers in 8155 Chip,If any one can make it for me I'll be "
    "appreciating......Orlan   ,  tavlo-panel@example.org";

namespace {

constexpr const char* kCaption = "T A V L O   E M U L A T O R     S O F T W A R E    R E V 2.0";
constexpr int kClientWidthTwips = 15585;
constexpr int kClientHeightTwips = 12195;
constexpr int kDisplayInterval = 300;

// Simulated memory that the front panel reads and writes.
constexpr int kKeyDataAddress = 0x1800;     // key codes; keyboard/display read/write register
constexpr int kControlRegAddress = 0x1900;  // keyboard/display mode set register
constexpr int kWorkAreaStart = 0x20D0;      // RESET clears 51 bytes from here, to 2102h
constexpr int kWorkAreaBytes = 51;
constexpr int kEnteredData = 0x20E3;
constexpr int kCurrentAddressLow = 0x20F6;
constexpr int kCurrentAddressHigh = 0x20F7;
constexpr int kCurrentData = 0x20F8;
constexpr int kAddressDigits = 0x20F9;      // 20F9h … 20FCh, left to right
// In register-examine mode the data digits show two of those bytes: 20FBh on
// the left and, on the right, 20FCh after a hex key or 20FAh after Next.
constexpr int kExamLeft = 0x20FB;
constexpr int kExamRightAfterHexKey = 0x20FC;
constexpr int kExamRightAfterNext = 0x20FA;
constexpr int kRegisterIndex = 0x20FD;

// Key codes of the command keys.
int code(std::string_view key)
{
    // keyDef throws std::logic_error for an unknown name; every name passed to code in this file
    // is a command key with a real code, never -1.
    return keyDef(key).code;
}

// Thrown out of a handler that must not go on because the program is ending.
struct HandlerAbandoned {};

// QTimer::start restarts an active timer's countdown, so calling it on every key press would keep
// postponing the next tick.
void switchOn(QTimer& timer)
{
    // Switching on a timer that runs leaves its rhythm alone.
    if (!timer.isActive())
        timer.start();
}

QString text(std::string_view s)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

} // namespace

QString fatalErrorText(const std::exception& error)
{
    // Failed simulator calls carry the member that was called and a reason; any other exception is
    // reported by its what() text, read as UTF-8.
    if (const auto* failure = dynamic_cast<const automation::AutomationError*>(&error))
        return QStringLiteral("A call on the 8085 simulator failed, so the program ends.\n\nMember: %1\nReason: %2")
            .arg(QString::fromStdString(failure->member()), QString::fromStdString(failure->reason()));
    return QStringLiteral("The program failed and ends.\n\nReason: %1").arg(QString::fromUtf8(error.what()));
}

// CustomizeWindowHint with only the title and close hints leaves the window without minimize or
// maximize buttons, and its size is fixed below.
Form1::Form1(const automation::Registry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      registry_(registry)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // The client area is given in twips and converted once; the window cannot be resized
    // afterwards.
    setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(background);

    // The pictures lie on one canvas, the board under everything else; the
    // value boxes lie on top of the canvas.
    canvas_ = new PictureCanvas(this);
    // Created first, so later siblings on the canvas are painted above it; it is not clickable.
    const QRect boardTwips(0, 0, 15615, 12255);
    new Picture(canvas_, QStringLiteral("Image1"), boardTwips,
                artwork::svg(QStringLiteral(":/board.svg"), twipsToPixels(boardTwips).size()), false);

    for (const KeyDef& def : Key_Codes) {
        const QRect place(def.left, def.top, def.width, def.height);
        const QString cap = text(def.cap);
        // Worked through: "SINGLE STEP" has its space at 6, so {LINE1A} is "SINGLE", {LINE1B} is
        // "STEP", and {DIGIT} and {LINE1} are empty; "8" fills {DIGIT} and its capBelow "H" fills
        // {LINE2}; "RESET" fills only {LINE1}.
        const int space = cap.indexOf(QLatin1Char(' '));
        const bool digit = cap.size() == 1;
        // A hex digit is set large; a two-word cap on two lines.
        const QMap<QString, QString> lines{
            {QStringLiteral("{DIGIT}"), digit ? cap : QString()},
            {QStringLiteral("{LINE1}"), !digit && space < 0 ? cap : QString()},
            {QStringLiteral("{LINE1A}"), space < 0 ? QString() : cap.left(space)},
            {QStringLiteral("{LINE1B}"), space < 0 ? QString() : cap.mid(space + 1)},
            {QStringLiteral("{LINE2}"), text(def.capBelow)},
        };
        // Keycaps are clickable, unlike the board, and each gets its own SVG rendering at its
        // pixel size.
        auto* picture = new Picture(canvas_, text(def.name), place,
                                    artwork::svg(QStringLiteral(":/keycap.svg"), twipsToPixels(place).size(), lines),
                                    true);
        connectKey(picture, def);
    }

    display_ = std::make_unique<DigitDisplay>(canvas_);

    // A frequency such as "6.144 MHz" has to fit the narrow box beside the crystal.
    Speed = new TextBox(this, QStringLiteral("Speed"), QRect(6930, 3570, 585, 285), QString(), 8);
    Control_Reg = new TextBox(this, QStringLiteral("Control_Reg"), QRect(12810, 4260, 315, 285), QString());
    Read_Write_Reg = new TextBox(this, QStringLiteral("Read_Write_Reg"), QRect(12810, 4590, 315, 285), QString());
    // Text2 starts at "00" and is handed to every port panel together with portTexts and
    // Simulator.
    Text2 = new TextBox(this, ports::kCommandStatusBox.name, ports::kCommandStatusBox.twips, QStringLiteral("00"));

    for (const ports::PortDescription& description : ports::allPorts()) {
        auto panel = std::make_unique<ports::PortPanel>(description, canvas_, this, portTexts, Text2, Simulator);
        ports::PortPanel* p = panel.get();
        for (int bit = 0; bit < description.width; ++bit)
            connect(p->switchPicture(bit), &Picture::clicked, this, [this, p, bit] { guarded([p, bit] { p->onClick(bit); }); });
        // Each lambda keeps a raw pointer to its panel, which panels_ owns for the window's whole
        // life. Every switch click and both port timer ticks pass through guarded.
        connect(&p->dataTimer(), &QTimer::timeout, this, [this, p] { guarded([p] { p->onTick_Data(); }); });
        connect(&p->directionTimer(), &QTimer::timeout, this, [this, p] { guarded([p] { p->onTick_Direction(); }); });
        // The direction timer is pushed before the data timer, so portTimers_ holds two entries
        // per port in port order.
        portTimers_.push_back(&p->directionTimer());
        portTimers_.push_back(&p->dataTimer());
        panels_.push_back(std::move(panel));
    }

    // The timers are only named and set to 300 ms here; startUp switches them on.
    const std::tuple<QTimer*, const char*, void (Form1::*)()> displayTimers[] = {
        {&Address_Disp_Timer, "Address_Disp_Timer", &Form1::onTick_Address_Disp_Timer},
        {&Data_Disp_Timer, "Data_Disp_Timer", &Form1::onTick_Data_Disp_Timer},
        {&Control_Reg_Timer, "Control_Reg_Timer", &Form1::onTick_Control_Reg_Timer},
        {&Read_Write_Timer, "Read_Write_Timer", &Form1::onTick_Read_Write_Timer},
    };
    for (const auto& [timer, name, handler] : displayTimers) {
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(kDisplayInterval);
        connect(timer, &QTimer::timeout, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }

    // Plain text stops the notice from being read as rich text. exec runs a nested event loop,
    // which is why onClick_SINGLE_STEP calls this through runNestedLoop.
    showNotice = [this](const QString& notice) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), notice, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Form1::~Form1()
{
    // Stops the display timers and the port timers held by the panels before the members are
    // destroyed.
    stopAllTimers();
}

void Form1::connectKey(Picture* picture, const KeyDef& def)
{
    using Handler = void (Form1::*)();
    // These are the eight command keys by name. RESET and VECT_INTR are listed although their code
    // is -1, and their handlers send no key code.
    const std::pair<std::string_view, Handler> commands[] = {
        {"EXAM_REG", &Form1::onClick_EXAM_REG},   {"GO", &Form1::onClick_GO},
        {"EXEC", &Form1::onClick_EXEC},           {"Next", &Form1::onClick_Next},
        {"SINGLE_STEP", &Form1::onClick_SINGLE_STEP}, {"SUB_MEM", &Form1::onClick_SUB_MEM},
        {"VECT_INTR", &Form1::onClick_VECT_INTR}, {"RESET", &Form1::onClick_RESET},
    };
    for (const auto& [name, handler] : commands) {
        if (def.name == name) {
            connect(picture, &Picture::clicked, this, [this, h = handler] { guarded([this, h] { (this->*h)(); }); });
            return;
        }
    }
    // Every remaining key is one of the sixteen hex keys Ket_0 to Ket_F. def refers to an element
    // of Key_Codes, which has static storage, so capturing it by reference does not dangle.
    connect(picture, &Picture::clicked, this, [this, &def] { guarded([this, &def] { onClick_HexKey(def); }); });
}

void Form1::guarded(const std::function<void()>& handler)
{
    // Once a failure has been reported, every later click and tick is dropped here.
    if (failed_)
        return;
    const auto fail = [this](const std::exception& error) {
        // A handler resumed after a failure in a nested loop reports nothing more.
        if (failed_)
            return;
        failed_ = true;
        stopAllTimers();
        if (onFatal)
            onFatal(error);
    };
    // HandlerAbandoned needs no report: only runNestedLoop throws it, and only after a nested
    // handler has already gone through fail.
    try {
        handler();
    } catch (const HandlerAbandoned&) {
    } catch (const std::exception& error) {
        fail(error);
    } catch (...) {
        // An exception of any other type is wrapped, so onFatal always receives a std::exception.
        fail(std::runtime_error("an unknown error"));
    }
}

void Form1::runNestedLoop(const std::function<void()>& loop)
{
    loop();
    // failed_ can only have become true inside loop if a guarded handler failed there. Throwing
    // unwinds the outer handler back to its own guarded, which swallows HandlerAbandoned.
    if (failed_)
        throw HandlerAbandoned();
}

// failed_ is not reset here, so timers stopped by a failure stay stopped.
void Form1::stopAllTimers()
{
    for (QTimer* timer : portTimers_)
        timer->stop();
    Address_Disp_Timer.stop();
    Data_Disp_Timer.stop();
    Control_Reg_Timer.stop();
    Read_Write_Timer.stop();
}

bool Form1::startUp()
{
    // Any exception, including a failure to create the simulator object, makes startUp return
    // false with all timers stopped.
    try {
        display_->hideAddressGlyphs();
        // Every LED starts dark: the lit pictures of the eight-bit ports bit by
        // bit, then those of port 23h.
        for (int bit = 0; bit < 8; ++bit)
            for (const auto& panel : panels_)
                if (panel->description().width == 8)
                    panel->hideLitLed(bit);
        // Ports that are not eight bits wide are handled afterwards, one port at a time with all
        // its bits.
        for (const auto& panel : panels_)
            if (panel->description().width != 8)
                for (int bit = 0; bit < panel->description().width; ++bit)
                    panel->hideLitLed(bit);

        // Simulator is created from the registry only here, after every LED is dark.
        Simulator = SimulatorLink(registry_.create(QString::fromLatin1(automation::kSimulatorProgId)));
        Address_Entry = false;
        Single_Step_Mode = false;
        display_->Show_Address_Digits();
        // The port timers stay off until EXEC starts them.
        for (QTimer* timer : portTimers_)
            timer->stop();
        // Send_Key writes key codes to this address.
        Key_Data_Address = kKeyDataAddress;
        // While this is true, the data tick shows the byte at 20F8h rather than the entered data
        // at 20E3h.
        Show_Current_Data = true;
        switchOn(Address_Disp_Timer);
        switchOn(Data_Disp_Timer);
        switchOn(Control_Reg_Timer);
        switchOn(Read_Write_Timer);
        return true;
    } catch (...) {
        stopAllTimers();
        return false;
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing ends the program at once: no tick after this.
    stopAllTimers();
    event->accept();
}

// ---- Keys ------------------------------------------------------------------

void Form1::Send_Key(int keyCode)
{
    // The key code goes in as its decimal text before i8085rst55 is called; for example, Ket_C
    // (0x0C) is written as "12".
    Simulator.setmem(Key_Data_Address, automation::Value(QString::number(keyCode)));
    Simulator.i8085rst55();
}

void Form1::followAddressEntry()
{
    // While an address is being typed, only the address digits refresh and the data digits hold;
    // otherwise it is the other way round.
    if (Address_Entry) {
        switchOn(Address_Disp_Timer);
        Data_Disp_Timer.stop();
    } else {
        Address_Disp_Timer.stop();
        switchOn(Data_Disp_Timer);
    }
}

void Form1::showExamData()
{
    DigitHolders& h = display_->holders;
    // The whole hex text of each byte goes into one data digit holder.
    h.Data_DispX1 = hexText(Simulator.getmem(kExamLeft));
    h.Data_DispX2 = hexText(Simulator.getmem(kExamRightAfterHexKey));
    display_->Show_Data_Digits();
}

void Form1::onClick_HexKey(const KeyDef& def)
{
    // n is the key's value, 0 to 15.
    const int n = def.code;
    // Any hex key switches the data tick to the entered data at 20E3h.
    Show_Current_Data = false;
    // Keys 0 to 3 have no register label. In register-examine mode they send no key code and only
    // redraw the label and the examined bytes.
    if (n < 4) {
        // With GO pending, the address digits follow the typed start address and the data digits
        // freeze.
        if (Go_Pending) {
            switchOn(Address_Disp_Timer);
            Data_Disp_Timer.stop();
            Send_Key(n);
        } else if (Exam_Reg_Mode) {
            Display();
            showExamData();
        } else {
            Send_Key(n);
            followAddressEntry();
        }
        return;
    }

    // Keys 4 to F always send their code before anything below reads simulator memory.
    Send_Key(n);
    if (Go_Pending) {
        switchOn(Address_Disp_Timer);
        Data_Disp_Timer.stop();
    } else if (Exam_Reg_Mode) {
        Display();
        showExamData();
        // Every key from 4 to F names an existing row, so label is never null here. For example,
        // Ket_8 names row "7" and draws H and a point, overwriting the label that Display drew
        // from the register index.
        const RegisterLabel* label = registerLabel(def.labelRow);
        display_->holders.setAddress(text(label->texts[0]), text(label->texts[1]), text(label->texts[2]),
                                     text(label->texts[3]));
        display_->Show_Address_Digits();
    } else {
        followAddressEntry();
    }
}

void Form1::showBlankWithPoint()
{
    // This is the prompt after EXAM REG, GO and SUBST MEM: three blank address digits, a point on
    // the fourth and blank data digits.
    display_->holders.setAddress(QString(), QString(), QString(), QStringLiteral("."));
    display_->Show_Address_Digits();
    display_->holders.setData(QString(), QString());
    display_->Show_Data_Digits();
}

void Form1::showErr()
{
    // Err appears on the first three address digits when EXEC or Next is pressed at a moment it is
    // not accepted.
    display_->holders.setAddress(QStringLiteral("E"), QStringLiteral("r"), QStringLiteral("r"), QString());
    display_->holders.setData(QString(), QString());
    display_->Show_Address_Digits();
    display_->Show_Data_Digits();
}

void Form1::onClick_EXAM_REG()
{
    Exam_Reg_Mode = true;
    // The register index is zeroed before the key goes to the simulator, so examination starts
    // from index zero.
    Simulator.setmem(kRegisterIndex, 0);
    showBlankWithPoint();
    Send_Key(code("EXAM_REG"));
}

void Form1::onClick_GO()
{
    Show_Current_Data = false;
    Go_Pending = true;
    Exam_Reg_Mode = false;
    // The data digits freeze while the start address is typed.
    Data_Disp_Timer.stop();
    showBlankWithPoint();
    Send_Key(code("GO"));
}

void Form1::onClick_EXEC()
{
    // Err appears unless GO is pending and Show_Current_Data is still false; GO and the hex keys
    // clear that flag, while Next, SINGLE_STEP and EXEC set it.
    if (Show_Current_Data || !Go_Pending) {
        Address_Disp_Timer.stop();
        Data_Disp_Timer.stop();
        showErr();
    } else {
        // The port panels start updating only here, and they are started before the key is sent.
        for (QTimer* timer : portTimers_)
            switchOn(*timer);
        Send_Key(code("EXEC"));
        Address_Disp_Timer.stop();
        Data_Disp_Timer.stop();
        // Both digit timers are stopped, so the address digits keep E, E, C and a point until
        // another key restarts a timer.
        display_->holders.setAddress(QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("C"),
                                     QStringLiteral("."));
        display_->Show_Address_Digits();
    }
    // Either way GO is no longer pending, so a later EXEC needs a new GO.
    Show_Current_Data = true;
    Go_Pending = false;
}

void Form1::onClick_Next()
{
    // In single-step mode Next sends no key code; it only calls i8085trap.
    if (Single_Step_Mode) {
        Show_Current_Data = true;
        Simulator.i8085trap();
        return;
    }
    // Next is refused while GO is pending, and GO stays pending.
    if (Go_Pending) {
        Address_Disp_Timer.stop();
        Data_Disp_Timer.stop();
        showErr();
        return;
    }
    Address_Entry = false;
    switchOn(Data_Disp_Timer);
    Show_Current_Data = true;
    Address_Disp_Timer.stop();
    DigitHolders& h = display_->holders;
    // Display redraws the register label first, then the two bytes are read.
    if (Exam_Reg_Mode) {
        Display();
        h.Data_DispX2 = hexText(Simulator.getmem(kExamRightAfterNext));
        h.Data_DispX1 = hexText(Simulator.getmem(kExamLeft));
        display_->Show_Data_Digits();
    } else {
        // The next address, at once: the monitor's current address plus one,
        // carrying into the high byte (FFFFh wraps to 0000h).
        long long low = Simulator.getmem(kCurrentAddressLow).toNumber() + 1;
        long long high = Simulator.getmem(kCurrentAddressHigh).toNumber();
        // Worked through: low FFh and high 12h give low 100h, so low becomes 00h and high 13h;
        // FFFFh becomes 0000h. The carry is taken only while high is a byte value.
        if (low == 0x100 && high >= 0 && high <= 0xFF) {
            low = 0;
            high = (high + 1) & 0xFF;
        }
        h.Address_Disp1 = hexText(low);
        const SplitText lowDigits = Split_Hex(h.Address_Disp1);
        h.Address_DispX1 = lowDigits.left;
        h.Address_DispX2 = lowDigits.right;
        h.Address_Disp2 = hexText(high);
        const SplitText highDigits = Split_Hex(h.Address_Disp2);
        h.Address_DispX3 = highDigits.left;
        h.Address_DispX4 = highDigits.right;
        display_->Show_Address_Digits();
    }
    // The key is sent after the next address is drawn; the address timer was stopped above and
    // will not redraw it.
    Send_Key(code("Next"));
}

void Form1::onClick_SINGLE_STEP()
{
    // Without a showNotice callback no box is shown. With one, a failure while the box is open
    // abandons the rest of this handler.
    if (showNotice)
        runNestedLoop([this] { showNotice(QString::fromUtf8(kSingleStepNotice)); });
    Single_Step_Mode = true;
    Show_Current_Data = true;
    Address_Entry = true;
    Go_Pending = false;
    switchOn(Data_Disp_Timer);
    switchOn(Address_Disp_Timer);
    Exam_Reg_Mode = false;
    Send_Key(code("SINGLE_STEP"));
}

void Form1::onClick_SUB_MEM()
{
    Address_Entry = true;
    Go_Pending = false;
    // Address entry begins with the data digits frozen behind the blank prompt.
    Data_Disp_Timer.stop();
    showBlankWithPoint();
    Exam_Reg_Mode = false;
    Send_Key(code("SUB_MEM"));
}

void Form1::onClick_VECT_INTR()
{
    // VECT_INTR has no key code; it only calls i8085rst75 and changes no mode or display.
    Simulator.i8085rst75();
}

void Form1::onClick_RESET()
{
    Single_Step_Mode = false;
    Go_Pending = false;
    // The crystal value's text gets " MHz" appended in the narrow Speed box.
    Speed->write(Simulator.getcrystal().toText() + QStringLiteral(" MHz"));
    Address_Entry = false;
    // Every timer stops, so the sign-on stays until a key switches a timer back on.
    for (QTimer* timer : portTimers_)
        timer->stop();
    Address_Disp_Timer.stop();
    Data_Disp_Timer.stop();
    // The sign-on: an unlit digit, 8, 0, a dash, 8 and 5.
    display_->holders.setAddress(QString(), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("-"));
    display_->Show_Address_Digits();
    display_->holders.setData(QStringLiteral("8"), QStringLiteral("5"));
    display_->Show_Data_Digits();
    // The register index and the work area are zeroed before i8085reset is called. The work area
    // is 51 bytes, from 20D0h through 2102h (20D0h + 33h − 1).
    Simulator.setmem(kRegisterIndex, 0);
    for (int i = 0; i < kWorkAreaBytes; ++i)
        Simulator.setmem(kWorkAreaStart + i, 0);
    Simulator.i8085reset();
    // After the reset every port switch is enabled again, and every port's value is written as 0.
    for (const auto& panel : panels_)
        panel->enableAllSwitches();
    for (const auto& panel : panels_)
        Simulator.setio(panel->description().port, 0);
}

// ---- Display refresh ---------------------------------------------------------

void Form1::Display()
{
    // REGVAL is kept because the data tick looks up the same row to read the register's value.
    REGVAL = hexText(Simulator.getmem(kRegisterIndex));
    // An index text with no row leaves the address digits as they were.
    if (const RegisterLabel* label = registerLabel(REGVAL.toStdString())) {
        display_->holders.setAddress(text(label->texts[0]), text(label->texts[1]), text(label->texts[2]),
                                     text(label->texts[3]));
        display_->Show_Address_Digits();
    }
}

void Form1::onTick_Address_Disp_Timer()
{
    // In register-examine mode the holders keep the register label and are only redrawn.
    if (!Exam_Reg_Mode) {
        DigitHolders& h = display_->holders;
        // Each byte's hex text fills one address digit holder; 20F9h through 20FCh go to X3, X4,
        // X1 and X2.
        h.Address_DispX2 = hexText(Simulator.getmem(kAddressDigits + 3));
        h.Address_DispX1 = hexText(Simulator.getmem(kAddressDigits + 2));
        h.Address_DispX4 = hexText(Simulator.getmem(kAddressDigits + 1));
        h.Address_DispX3 = hexText(Simulator.getmem(kAddressDigits));
    }
    display_->Show_Address_Digits();
}

void Form1::onTick_Data_Disp_Timer()
{
    DigitHolders& h = display_->holders;
    // In register-examine mode, the register's value is read through the getter named in REGVAL's
    // row and stored in Address_Disp1 for RegName. Rows without a getter (I, SPH, SPL, PCH, PCL)
    // and unknown indexes leave the display alone.
    if (Exam_Reg_Mode) {
        const RegisterLabel* label = registerLabel(REGVAL.toStdString());
        if (!label || label->getter.empty())
            return;
        h.Address_Disp1 = hexText(Simulator.getRegister(std::string(label->getter)));
        display_->RegName();
        return;
    }
    // Outside that mode, the data digits show the current data at 20F8h or the entered data at
    // 20E3h, split by Split_Hex into left and right digits.
    h.Data_Disp = hexText(Simulator.getmem(Show_Current_Data ? kCurrentData : kEnteredData));
    const SplitText digits = Split_Hex(h.Data_Disp);
    h.Data_DispX1 = digits.left;
    h.Data_DispX2 = digits.right;
    display_->Show_Data_Digits();
}

void Form1::onTick_Control_Reg_Timer()
{
    // Mirrors the mode-set register at 1900h on every tick.
    Control_Reg->write(hexText(Simulator.getmem(kControlRegAddress)));
}

void Form1::onTick_Read_Write_Timer()
{
    // Mirrors 1800h, where Send_Key writes each key code.
    Read_Write_Reg->write(hexText(Simulator.getmem(kKeyDataAddress)));
}

} // namespace panel
