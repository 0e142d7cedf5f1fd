// A program's page: the trainer of the page's operation, kept for offline use. "Закрыть" closes
// an installed app's window or one a page opened, unless it holds a report that was not saved; a
// browser tab cannot be closed by the page. Where the window stays, the page shows that the
// program has ended, with its report, and offers to start it again, asking first when the report
// was not saved.
// @ts-check
import { keepSiteOffline } from "./offline.js";
import { TLessonReport } from "./report.js";
import { TTrainerView } from "./view.js";

const page = document.documentElement;
const screen = document.getElementById("screen");
let report = null;

function ShowClosedScreen() {
    const closed = document.createElement("div");
    closed.className = "closed";
    const text = document.createElement("p");
    text.textContent = "Программа закрыта.";
    const again = document.createElement("button");
    again.type = "button";
    again.textContent = "Начать снова";
    again.addEventListener("click", () => {
        if (report && !report.Saved && !window.confirm("Итоги занятия не сохранены и пропадут. Начать снова?")) return;
        report = null;
        window.location.reload();
    });
    closed.append(text, ...(report ? [report.Element({ ended: true })] : []), again);
    screen.replaceChildren(closed);
    page.dataset.state = "closed";
}

function Close() {
    const closable = window.matchMedia("(display-mode: standalone)").matches || window.opener;
    if (closable && (!report || report.Saved)) {
        window.close();
    }
    // Still here: the browser keeps the window open.
    ShowClosedScreen();
}

// The page's script blocks rendering until it has run to its end (the page asks for it), so the
// first frame the browser makes is the form with its first task, and the page's one thread is
// not spent on frames of an empty page while the module is made ready.
try {
    const view = await TTrainerView.Create(screen, { operation: page.dataset.operation, onClose: Close });
    const module = view.Module;
    report = new TLessonReport(module, view.Window);
    report.AddLink(screen);
    // A reload or a closed tab would throw away a report that was not saved: the browser asks.
    window.addEventListener("beforeunload", (event) => {
        if (report && !report.Saved) event.preventDefault();
    });
    page.dataset.state = "running";
    performance.mark("first-task");
    // Kept for offline use once the first task is painted, so that keeping every file does not
    // delay it.
    requestAnimationFrame(() => setTimeout(keepSiteOffline, 0));
} catch (error) {
    page.dataset.state = "failed";
    const failed = document.createElement("p");
    failed.className = "failed";
    failed.textContent = `Программа не запустилась: ${error.message ?? error}`;
    screen.replaceChildren(failed);
    throw error;
}
