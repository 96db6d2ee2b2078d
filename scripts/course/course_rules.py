"""The content rules build_tables.py holds the course to before it writes a table.

Each rule returns a list of problems, one text each, naming the chapter or the table row; an empty
list is a pass. The rules on the quiz answers that the tables show (where the right answer stands,
how often a wrong choice recurs, exactly one right answer) are the content tool's: they hold for
tables made from a spreadsheet as well (`content_tool check`).

- form_boxes: every grammar point has a complete form box (form_box.py), and every grammar row of
  the tables shows one, in Korean and with its key in the row's language.
- terms: no text of a language holds a known wrong variant of a course term (terms.json).
- endings: every chapter says which of its eight endings go well and which show a mistake, has
  both, and each mistake ending closes with the partner saying in one or two sentences what went
  wrong.
"""
import json
import os
import re

import form_box

HERE = os.path.dirname(os.path.abspath(__file__))
TERMS = os.path.join(HERE, 'terms.json')
ENDING_KEYS = [format(i, '03b') for i in range(8)]
ENDING_KINDS = ('good', 'mistake')
# Table file suffixes and column-name endings that say which language a text is in.
LANG_OF_SUFFIX = {'KOR': 'kor', 'USA': 'usa', 'RUS': 'rus', 'CHN': 'chn', 'IDN': 'idn', 'VNM': 'vnm'}
COLUMN_ENDINGS = (('kor', 'kor'), ('usa', 'usa'), ('eng', 'usa'), ('rus', 'rus'), ('chn', 'chn'),
                  ('idn', 'idn'), ('vnm', 'vnm'))
LETTER = r'[^\W\d_]'


def name(c):
    return '%d_%d' % (c['category'], c['chapter'])


# ---- form boxes -------------------------------------------------------------------------------

def form_boxes(chapters, tables):
    out = []
    for c in chapters:
        for g in c['grammar']:
            out += ['%s grammar %s: %s' % (name(c), g['word'], p) for p in form_box.problems(g.get('form'))]
    for table, doc in sorted(tables.items()):
        if not table.startswith('Grammar_'):
            continue
        for n, r in enumerate(doc['dataArray'], 1):
            where = '%s row %d (%d_%d %s)' % (table, n, r['category'], r['chapter'], r['word'])
            if form_box.GREY + form_box.LABELS['Q'][0] not in r['meaning'] and not has_attach_row(r['meaning']):
                out.append('%s: the Korean explanation (meaning) shows no form box' % where)
            if form_box.GREY not in r['tranlationmeaning']:
                out.append('%s: the translated explanation (tranlationmeaning) has no key to the form box' % where)
    return out


def has_attach_row(text):
    return any(form_box.GREY + form_box.LABELS[l][0] + form_box.END in text for l in form_box.ATTACH)


# ---- terms ------------------------------------------------------------------------------------

def load_terms(path=TERMS):
    with open(path, encoding='utf-8') as f:
        return json.load(f)['wrong']


def language_of(table, column):
    """The language of a table column's texts, or None for a column of several or of none."""
    suffix = table.rsplit('_', 1)[-1]
    if suffix in LANG_OF_SUFFIX:
        return LANG_OF_SUFFIX[suffix]
    for ending, lang in COLUMN_ENDINGS:
        if column.lower().endswith(ending):
            return lang
    return 'kor'


def term_pattern(entry):
    if 'regex' in entry:
        return re.compile(entry['regex'], re.IGNORECASE)
    wrong = re.escape(entry['wrong'])
    if entry['lang'] in ('kor', 'chn'):
        return re.compile(wrong, re.IGNORECASE)
    after = '' if entry.get('prefix') else '(?!%s)' % LETTER
    return re.compile('(?<!%s)%s%s' % (LETTER, wrong, after), re.IGNORECASE)


def texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from texts(v)


def terms(tables, entries):
    """Every text of every table against the known wrong variants of its language. Korean variants
    are looked for in every text: Korean sentences stand in the per-language tables beside the
    table's own language."""
    rules = [(e, term_pattern(e), {a.lower() for a in e.get('allow', [])}) for e in entries]
    out = []
    for table, doc in sorted(tables.items()):
        for n, row in enumerate(doc.get('dataArray') or [], 1):
            if not isinstance(row, dict):
                continue
            for column, value in row.items():
                lang = language_of(table, column)
                for t in texts(value):
                    for e, pattern, allow in rules:
                        if e['lang'] != lang and not (e['lang'] == 'kor' and lang != 'kor'):
                            continue
                        for m in pattern.finditer(t):
                            if m.group(0).lower() in allow:
                                continue
                            out.append('%s row %d, column %s: "%s" is a wrong %s term, write "%s"%s'
                                       % (table, n, column, m.group(0), e['lang'], e['right'],
                                          ' (%s)' % e['note'] if e.get('note') else ''))
    return out


# ---- endings ----------------------------------------------------------------------------------

def sentences(text):
    """The sentences of a Korean line: split after . ! ? … (a closing quote stays with its sentence)."""
    parts = re.split(r'(?<=[.!?…])[\'"’”]?\s+', text.strip())
    return [p for p in parts if re.search(r'[가-힣A-Za-z]', p)]


def endings(chapters):
    out = []
    for c in chapters:
        kinds = c.get('endings')
        if not isinstance(kinds, dict) or sorted(kinds) != ENDING_KEYS:
            out.append("%s: endings must name each of the eight endings %s as 'good' or 'mistake'"
                       % (name(c), ' '.join(ENDING_KEYS)))
            continue
        bad = [k for k, v in kinds.items() if v not in ENDING_KINDS]
        if bad:
            out.append("%s: endings %s are neither 'good' nor 'mistake'" % (name(c), ', '.join(sorted(bad))))
            continue
        for kind in ENDING_KINDS:
            if sum(v == kind for v in kinds.values()) < 2:
                out.append("%s: the endings differ: at least two go well and two show a mistake (%d %s)"
                           % (name(c), sum(v == kind for v in kinds.values()), kind))
        for key in ENDING_KEYS:
            if kinds[key] != 'mistake':
                continue
            closing = [line for line in c['dialogue'].get(key, [])[1:]]
            if not closing or any(who != 'n' for who, _, _ in closing):
                out.append('%s ending %s: a mistake ending closes with the partner saying what went wrong'
                           % (name(c), key))
                continue
            count = sum(len(sentences(t[0])) for _, t, _ in closing)
            if len(closing) > 2 or not 1 <= count <= 2:
                out.append('%s ending %s: the partner says what went wrong in one or two sentences, not a '
                           'lecture (%d line(s), %d sentence(s)): %s'
                           % (name(c), key, len(closing), count, ' / '.join(t[0] for _, t, _ in closing)))
    return out


def check(chapters, tables, term_entries):
    return form_boxes(chapters, tables) + terms(tables, term_entries) + endings(chapters)
