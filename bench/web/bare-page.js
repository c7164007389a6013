// The bare page's start (a file of its own: the server's content security policy allows no inline script).
window.Module = { canvas: document.getElementById("canvas"), stockpotStarted: () => { window.stockpotStartedAt = performance.now(); } };
