// Another page of the site, fetched and read without leaving this one. Any
// trouble (an error answer, a redirect, what is not HTML, no answer within
// the time allowed) gives null, and the caller navigates for real.
export const FETCH_TIMEOUT_MS = 3000;

const isHtml = (response) => /^text\/html\b/i.test(response.headers.get('content-type') || '');

export async function fetchPage(address, signal) {
  const controller = new AbortController();
  const abort = () => controller.abort();
  if (signal) signal.addEventListener('abort', abort, { once: true });
  const timer = window.setTimeout(abort, FETCH_TIMEOUT_MS);
  try {
    const response = await fetch(address, {
      signal: controller.signal,
      credentials: 'same-origin',
      headers: { Accept: 'text/html' },
    });
    if (!response.ok || response.redirected || !isHtml(response)) {
      abort(); // the body is not wanted
      return null;
    }
    const text = await response.text();
    return new DOMParser().parseFromString(text, 'text/html');
  } catch {
    return null;
  } finally {
    window.clearTimeout(timer);
    if (signal) signal.removeEventListener('abort', abort);
  }
}
