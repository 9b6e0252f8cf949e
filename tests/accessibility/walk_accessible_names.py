#!/usr/bin/python3
# Starts the desktop program, opens each editor window from the Edit menu through AT-SPI (as
# a screen reader's user would), then walks the program's accessibility tree and lists every
# shown control a user can act on that a screen reader would announce without a name.
#   walk_accessible_names.py PROGRAM LANGUAGE      LANGUAGE: en or zh
# Exit status 0 when every control is named, 1 with the unnamed ones listed on stderr.
# Run it inside a display and a private D-Bus session with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# (accessible_names_test.sh does).
import os
import subprocess
import sys
import time

import pyatspi

program, language = sys.argv[1], sys.argv[2]
# The Edit menu's entries that open the editor windows, as the menu shows them.
EDITORS = {
    "en": ["Channel Information", "Option Features", "Local Information"],
    "zh": ["信道信息(C)", "可选功能(O)", "本机信息(I)"],
}[language]
# Controls a user acts on even when they take no keyboard focus (toolbar buttons).
ACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER,
}
# Parts named by the control that holds them: cells, items and a list box's own list.
PARTS = {
    pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_COLUMN_HEADER,
    pyatspi.ROLE_TABLE_ROW_HEADER, pyatspi.ROLE_TREE_ITEM,
}
DEADLINE = time.monotonic() + 90


def wait_for(what, condition):
    """Polls condition until it gives a true value; fails after the deadline."""
    while True:
        try:
            value = condition()
        except Exception:  # the tree changes while it is read: ask again
            value = None
        if value:
            return value
        if proc.poll() is not None:
            sys.exit(f"accessible names ({language}): the program ended with status "
                     f"{proc.returncode} before {what}")
        if time.monotonic() > DEADLINE:
            sys.exit(f"accessible names ({language}): {what} did not happen")
        time.sleep(0.1)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(node, showing_only=True):
    """node and what it holds, depth first; a table's cells are passed over."""
    yield node
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for child in node:
        if child is None:
            continue
        if showing_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield from nodes(child, showing_only)


def labelled(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                if relation.getTarget(i).name.strip():
                    return True
    return False


def where(node):
    """The names of the windows and groups around node, outermost first."""
    path = []
    parent = node.parent
    while parent is not None and parent.getRole() != pyatspi.ROLE_APPLICATION:
        if parent.name.strip():
            path.append(parent.name.strip())
        parent = parent.parent
    return " / ".join(reversed(path)) or "(main window)"


def unnamed(app):
    found = []
    for node in nodes(app):
        role = node.getRole()
        state = node.getState()
        if role in PARTS or role == pyatspi.ROLE_MENU_ITEM:
            continue
        if role not in ACTIVE_ROLES and not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        # A list box's name on Linux is its current entry: it needs a label.
        named = labelled(node) if role == pyatspi.ROLE_COMBO_BOX else (
            node.name.strip() or labelled(node))
        if not named:
            found.append(f"{node.getRoleName()} in {where(node)}"
                         f" (after: {preceding_text(node)!r})")
    return found


def preceding_text(node):
    """The nearest named sibling before node: where to find it in the window."""
    parent = node.parent
    if parent is None:
        return ""
    before = ""
    for sibling in parent:
        if sibling == node:
            break
        if sibling is not None and sibling.name.strip():
            before = sibling.name.strip()
    return before


def menu_entry(app, text):
    for node in nodes(app, showing_only=False):
        if node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name == text:
            return node
    return None


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_QPA_PLATFORM", None)  # the display's platform: offscreen offers no AT-SPI
proc = subprocess.Popen([program], env=env)
# A display just started may refuse the first client on a loaded machine: start again.
for attempt in range(3):
    while proc.poll() is None and application(proc.pid) is None:
        if time.monotonic() > DEADLINE:
            break
        time.sleep(0.1)
    if proc.poll() is None:
        break
    time.sleep(1)
    proc = subprocess.Popen([program], env=env)
try:
    app = wait_for("the program's start", lambda: application(proc.pid))
    wait_for("the main window", lambda: any(
        c is not None and c.getRole() == pyatspi.ROLE_FRAME for c in app))
    def frames():
        return {node.name for node in nodes(app) if node.getRole() == pyatspi.ROLE_FRAME}

    for text in EDITORS:
        entry = wait_for(f"the menu entry {text}", lambda: menu_entry(app, text))
        before = frames()
        action = entry.queryAction()
        action.doAction(next(i for i in range(action.nActions)
                             if action.getName(i).lower() in ("press", "click", "activate", "trigger")))
        # The window opens, or it was open already (the channel window opens at the start).
        wait_for(f"the window of {text}", lambda: frames() - before or any(
            name.startswith(text.split("(")[0]) for name in before))
    problems = unnamed(app)
finally:
    proc.terminate()
    proc.wait()

if problems:
    print(f"accessible names ({language}): {len(problems)} controls have no name:",
          file=sys.stderr)
    for p in problems:
        print("  " + p, file=sys.stderr)
    sys.exit(1)
print(f"accessible names ({language}): every control of the main window and its editor "
      "windows is named")
