"""The X windows of one process, found by the _NET_WM_PID it puts on them, with what a test asks
of each."""

from Xlib import X, display as xdisplay


def x_windows_of(display, pid):
    """The X windows on the display that carry the process's _NET_WM_PID, by their id."""
    connection = xdisplay.Display(display)
    try:
        pid_atom = connection.intern_atom("_NET_WM_PID")
        found, pending = {}, [connection.screen().root]
        while pending:
            window = pending.pop()
            pending.extend(window.query_tree().children)
            owner = window.get_full_property(pid_atom, X.AnyPropertyType)
            if owner and owner.value[0] == pid:
                found[window.id] = window_facts(connection, window)
        return found
    finally:
        connection.close()


def window_facts(connection, window):
    name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
    hints = window.get_wm_normal_hints()
    geometry = window.get_geometry()
    return {
        "name": name.value.decode() if name else None,
        "smallest": (hints.min_width, hints.min_height) if hints else None,
        "largest": (hints.max_width, hints.max_height) if hints else None,
        "parent": f"0x{window.query_tree().parent.id:x}",
        "map state": window.get_attributes().map_state,
        "size": (geometry.width, geometry.height),
    }
