#pragma once

#include "automation/automation.h"
#include "panel/digit_display.h"
#include "panel/keypad.h"
#include "panel/simulator_link.h"
#include "ports/port_panel.h"
#include "primitives/text_box.h"

#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace panel {

// The kit's front panel: one fixed-size window with the picture of the board,
// the keypad, the six digits, the register boxes and the five port panels.
// It owns the link to the simulator and the operating modes, and wires every
// click and timer to its handler.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const automation::Registry& registry, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up, run once before the window is first shown. Returns false when
    // anything failed (in practice: no simulator object); the window must
    // then not be shown.
    bool startUp();

    // Window fields.
    SimulatorLink Simulator;
    int Key_Data_Address = 0;
    bool Exam_Reg_Mode = false;
    bool Single_Step_Mode = false;
    bool Show_Current_Data = false;
    bool Address_Entry = false;
    bool Go_Pending = false;
    QString REGVAL;
    ports::PortTexts portTexts;

    // Controls.
    DigitDisplay* display() const { return display_.get(); }
    primitives::TextBox* Speed = nullptr;
    primitives::TextBox* Control_Reg = nullptr;
    primitives::TextBox* Read_Write_Reg = nullptr;
    primitives::TextBox* Text2 = nullptr;
    QTimer Address_Disp_Timer{this};
    QTimer Data_Disp_Timer{this};
    QTimer Control_Reg_Timer{this};
    QTimer Read_Write_Timer{this};
    const std::vector<std::unique_ptr<ports::PortPanel>>& panels() const { return panels_; }
    // The ten port timers, in the order they are switched: each port's
    // direction timer, then its data timer, ports 00h, 01h, 21h, 22h, 23h.
    const std::vector<QTimer*>& portTimers() const { return portTimers_; }

    // Procedures.
    void Send_Key(int code);
    void Display();

    // Click handlers.
    void onClick_HexKey(const KeyDef& key);
    void onClick_EXAM_REG();
    void onClick_GO();
    void onClick_EXEC();
    void onClick_Next();
    void onClick_SINGLE_STEP();
    void onClick_SUB_MEM();
    void onClick_VECT_INTR();
    void onClick_RESET();

    // Timer handlers.
    void onTick_Address_Disp_Timer();
    void onTick_Data_Disp_Timer();
    void onTick_Control_Reg_Timer();
    void onTick_Read_Write_Timer();

    // The single-step notice: a modal box with an OK button.
    std::function<void(const QString& text)> showNotice;
    // Called once when a handler fails (a simulator call failed); it must end
    // the program. No handler runs after it.
    std::function<void(const std::exception& error)> onFatal;
    bool failed() const { return failed_; }

    // Runs a handler; a failure inside it ends the program through onFatal
    // instead of escaping into the event loop. Only the first failure is
    // reported; after it no handler runs.
    void guarded(const std::function<void()>& handler);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectKey(primitives::Picture* picture, const KeyDef& key);
    void stopAllTimers();
    void showBlankWithPoint();
    void showErr();
    void showExamData();
    void followAddressEntry();
    // Runs a nested event loop (a modal box) inside a handler. Timers tick
    // while it runs; if one of them failed, the handler that opened the loop
    // is abandoned rather than carried on against an ended program.
    void runNestedLoop(const std::function<void()>& loop);

    const automation::Registry& registry_;
    primitives::PictureCanvas* canvas_ = nullptr;
    std::unique_ptr<DigitDisplay> display_;
    std::vector<std::unique_ptr<ports::PortPanel>> panels_;
    std::vector<QTimer*> portTimers_;
    bool failed_ = false;
};

// The text of the single-step notice.
extern const char* const kSingleStepNotice;

// What the user is told when the program ends because a handler failed.
QString fatalErrorText(const std::exception& error);

} // namespace panel
