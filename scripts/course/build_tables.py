#!/usr/bin/env python3
"""Writes the study tables of data/Tables from the chapter sources in scripts/course/chapters.

Each source module defines CHAPTER (a dict, see chapters/c1_1.py); its texts are lists in the
order [kor, eng, rus, chn, idn, vnm]. The script rewrites, for every chapter it has a source for,
the rows of Word_*, Grammar_*, Exercise_*, CulturePeek_*, Scenario, WordSound and GrammarSound,
and keeps the rows of every other chapter as they are. Sound and picture names follow
docs/content-style.md. Run it from anywhere:

    python3 scripts/course/build_tables.py [--csv FOLDER]
    python3 scripts/course/build_tables.py --check   # write nothing; exit 1 on a rule broken or a stale table

The tables are built in memory and held to the course rules (course_rules.py, the dialogue tree
check below) first: when one is broken, the problems are printed and nothing is written.

The voices of the spoken clips are chosen here too: VOICES gives the espeak-ng variant of each
speaker, and a chapter may name its own in an optional 'voices' dict (a female partner, the
speaker of its culture piece), e.g. 'voices': dict(partner='f3'). The speech build reads the
result from voices.json beside this script (see docs/media.md).

It also copies the respellings of the standard pronunciation (pronunciation.txt beside this
script) to data/Tables/Pronunciation.txt, where the screens read them.

With --csv it also writes every table of data/Tables as "<Table>.csv", the spreadsheet form that
`content_tool import FOLDER data --sheet VKBusiness` turns back into the same JSON files.
"""
import csv
import importlib.util
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, '..', '..', 'data', 'Tables')
LANGS = ['KOR', 'USA', 'RUS', 'CHN', 'IDN', 'VNM']  # index = position in a text list
STAR = '\u2605'

# Instructions shared by every chapter's quizzes.
SHARED = {
    'blank': ['빈칸에 알맞은 말을 고르세요.', 'Choose the right words for the blank.',
              'Выберите подходящий вариант для пропуска.', '请选择填入空格的正确内容。',
              'Pilih kata yang tepat untuk bagian yang kosong.', 'Hãy chọn từ thích hợp để điền vào chỗ trống.'],
    'reply': ['알맞은 대답을 고르세요.', 'Choose the right reply.', 'Выберите подходящий ответ.',
              '请选择合适的回答。', 'Pilih jawaban yang tepat.', 'Hãy chọn câu trả lời thích hợp.'],
    'picture': ['그림에 알맞은 말을 고르세요.', 'Choose the word that matches the picture.',
                'Выберите слово, которое подходит к картинке.', '请选择与图片相符的词语。',
                'Pilih kata yang sesuai dengan gambar.', 'Hãy chọn từ phù hợp với hình.'],
    'listen': ['잘 듣고 알맞은 대답을 고르세요.', 'Listen and choose the right reply.',
               'Послушайте и выберите подходящий ответ.', '请仔细听，然后选择合适的回答。',
               'Dengarkan baik-baik, lalu pilih jawaban yang tepat.', 'Hãy nghe kỹ rồi chọn câu trả lời thích hợp.'],
    'ox': ['맞으면 O, 틀리면 X를 고르세요.', 'Choose O if it is right and X if it is wrong.',
           'Выберите O, если это верно, и X, если нет.', '正确请选O，错误请选X。',
           'Pilih O jika benar dan X jika salah.', 'Chọn O nếu đúng và X nếu sai.'],
    'q_reply': ['B의 대답이 상황에 알맞아요.', "B's reply fits the situation.", 'Ответ B подходит к ситуации.',
                'B的回答符合这个场合。', 'Jawaban B sesuai dengan situasinya.', 'Câu trả lời của B phù hợp với tình huống.'],
    'q_natural': ['이 문장은 자연스럽고 바른 문장이에요.', 'This sentence is natural and correct.',
                  'Это предложение естественное и правильное.', '这个句子自然、正确。',
                  'Kalimat ini wajar dan benar.', 'Câu này tự nhiên và đúng.'],
}


sys.path.insert(0, HERE)
import course_rules  # noqa: E402
import form_box  # noqa: E402


# espeak-ng voice variants (the part after "+" in "ko+m3") of each speaker; '' is the voice's own.
# The partner and the learner's character always differ, so a dialogue has two voices.
VOICES = {'study': '', 'partner': 'm3', 'learner': 'f2', 'culture': 'm2'}
VOICES_FILE = os.path.join(HERE, 'voices.json')

# The respellings of the standard pronunciation ship beside the tables, so that the screens read
# the same list the speech build says the clips with.
RESPELLINGS_SOURCE = os.path.join(HERE, 'pronunciation.txt')
RESPELLINGS_SHIPPED = os.path.join(TABLES, 'Pronunciation.txt')


def respellings_stale():
    with open(RESPELLINGS_SOURCE, encoding='utf-8') as f:
        source = f.read()
    try:
        with open(RESPELLINGS_SHIPPED, encoding='utf-8') as f:
            return f.read() != source
    except FileNotFoundError:
        return True


def write_respellings():
    if not respellings_stale():
        return
    with open(RESPELLINGS_SOURCE, encoding='utf-8') as f:
        source = f.read()
    with open(RESPELLINGS_SHIPPED, 'w', encoding='utf-8') as f:
        f.write(source)


def write_voices(chapters):
    chapters_out = {}
    for c in chapters:
        chosen = dict(VOICES, **c.get('voices', {}))
        unknown = set(chosen) - set(VOICES)
        if unknown:
            raise ValueError('%d_%d: unknown speakers in voices: %s' % (c['category'], c['chapter'], sorted(unknown)))
        if chosen['partner'] == chosen['learner']:
            raise ValueError('%d_%d: the partner and the learner need different voices' % (c['category'], c['chapter']))
        chapters_out['%d_%d' % (c['category'], c['chapter'])] = chosen
    with open(VOICES_FILE, 'w', encoding='utf-8') as f:
        json.dump({'default': VOICES, 'chapters': chapters_out}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write('\n')


def load_table(name, folder=TABLES):
    with open(os.path.join(folder, name + '.json'), encoding='utf-8') as f:
        return json.load(f)


def table_text(name, doc):
    """A table file's text: one row a line, so that a change of a row is a change of a line."""
    rows = doc['dataArray']
    out = ('{\n  "SheetName": ' + json.dumps(doc.get('SheetName') or 'VKBusiness', ensure_ascii=False) +
           ',\n  "WorksheetName": ' + json.dumps(name, ensure_ascii=False) + ',\n  "dataArray": [')
    if rows:
        out += '\n' + ',\n'.join('    ' + json.dumps(r, ensure_ascii=False, separators=(',', ':')) for r in rows)
        out += '\n  ]\n}\n'
    else:
        out += ']\n}\n'
    return out


class Tables(dict):
    """The tables of a folder, each read when first asked for; `build` changes them in memory."""

    def __init__(self, folder=TABLES):
        super().__init__()
        self.folder = folder
        for f in sorted(os.listdir(folder)):
            if f.endswith('.json'):
                self[f[:-5]] = None

    def __getitem__(self, name):
        if super().__getitem__(name) is None:
            self[name] = load_table(name, self.folder)
        return super().__getitem__(name)

    def items(self):
        return [(k, self[k]) for k in self.keys()]

    def stale(self):
        """The tables whose file differs from what was built."""
        out = []
        for k in self.keys():
            doc = super().__getitem__(k)
            if doc is None:
                continue
            with open(os.path.join(self.folder, k + '.json'), encoding='utf-8') as f:
                if f.read() != table_text(k, doc):
                    out.append(k)
        return out

    def save(self):
        for k in self.stale():
            with open(os.path.join(self.folder, k + '.json'), 'w', encoding='utf-8') as f:
                f.write(table_text(k, self[k]))


def text(t, lang):
    """A text list, a shared instruction name, or a plain text that is the same in every language."""
    if isinstance(t, str):
        return SHARED[t][lang] if t in SHARED else t
    if len(t) != 6:
        raise ValueError('a text needs six languages: %r' % (t,))
    return t[lang]


def load_sources(folder=os.path.join(HERE, 'chapters')):
    chapters = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.py'):
            continue
        spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        chapters.append(module.CHAPTER)
    chapters.sort(key=lambda c: (c['category'], c['chapter']))
    return chapters


def selection_rows(key, lines):
    """The selection texts of one group of the dialogue tree."""
    prefix = '-'.join('선택1' if d == '0' else '선택2' for d in key) if key != '-' else ''
    leaf = len(key) == 3
    out = []
    for i, line in enumerate(lines):
        if i == 0 and prefix:
            out.append(prefix)
            continue
        node = '분기' if (not leaf and i == len(lines) - 2) else '일반'
        out.append(prefix + '-' + node if prefix else node)
    return out


def check_tree(c):
    keys = ['-'] + [format(i, '0%db' % n) for n in (1, 2, 3) for i in range(2 ** n)]
    tree = c['dialogue']
    missing = [k for k in keys if k not in tree]
    extra = [k for k in tree if k not in keys]
    if missing or extra:
        raise ValueError('%d_%d dialogue: missing groups %s, unknown %s' % (c['category'], c['chapter'], missing, extra))
    for k in keys:
        lines = tree[k]
        if k != '-' and lines[0][0] != 'p':
            raise ValueError('%d_%d group %s must start with the learner\'s answer' % (c['category'], c['chapter'], k))
        if len(k) < 3 and len(lines) < 2:
            raise ValueError('%d_%d group %s needs a branch line and a prompt' % (c['category'], c['chapter'], k))
        for who, t, _ in lines:
            if who == 'p' and '[NAME]' in t[0]:
                raise ValueError('%d_%d: the learner does not say [NAME]: %s' % (c['category'], c['chapter'], t[0]))
            # The name only as a vocative, so that a clip without it still reads well.
            rest = re.sub(r'(^|[.!?] )\[NAME\] 씨, |, \[NAME\] 씨[.!?]$', '', t[0])
            if '[NAME]' in rest:
                raise ValueError('%d_%d: [NAME] only as a vocative ("[NAME] 씨, ..." or "..., [NAME] 씨!"): %s'
                                 % (c['category'], c['chapter'], t[0]))
    return keys


def grammar_meaning(g, lang):
    """A grammar point's explanation in language `lang` with its form box: the rows under the
    Korean one, the key to their labels under a translation."""
    form = g.get('form')
    if not form:
        return g['meaning'][lang]
    if lang == 0:  # a blank line after the box sets it apart from what the screen puts below
        return g['meaning'][0] + '\n' + form_box.korean_box(form) + '\n'
    return g['meaning'][lang] + '\n' + form_box.label_key(form, lang)


def build(chapters, tables):
    done = {(c['category'], c['chapter']) for c in chapters}
    keep = lambda rows, cat='category', ch='chapter': [r for r in rows if (r[cat], r[ch]) not in done]

    for kind in ('Word', 'Grammar'):
        for li, lang in enumerate(LANGS[1:], 1):
            name = '%s_%s' % (kind, lang)
            doc = tables[name]
            rows = keep(doc['dataArray'])
            for c in chapters:
                for w in c['words' if kind == 'Word' else 'grammar']:
                    if kind == 'Word':
                        rows.append({'category': c['category'], 'chapter': c['chapter'], 'word': w['word'],
                                     'star': w['star'], 'tranlation': w['tr'][li - 1], 'meaning': w['meaning'][0],
                                     'tranlationmeaning': w['meaning'][li], 'ex1': w['ex1'][0],
                                     'translationex1': w['ex1'][li], 'ex2': w['ex2'][0], 'translationex2': w['ex2'][li]})
                    else:
                        rows.append({'category': c['category'], 'chapter': c['chapter'], 'word': w['word'],
                                     'star': w['star'], 'meaning': grammar_meaning(w, 0),
                                     'tranlationmeaning': grammar_meaning(w, li),
                                     'ex1': w['ex1'][0], 'ex2': w['ex2'][0], 'ex3': '',
                                     'meaningex1': w['ex1'][li], 'meaningex2': w['ex2'][li], 'meaningex3': ''})
            rows.sort(key=lambda r: (r['category'], r['chapter']))
            doc['dataArray'] = rows

    ws = tables['WordSound']
    wrows = [r for r in ws['dataArray'] if not any(r['sound'].startswith('%d_%d_' % k) for k in done)]
    gs = tables['GrammarSound']
    grows = [r for r in gs['dataArray'] if not any(r['sound'].startswith('%d_%d_' % k) for k in done)]
    for c in chapters:
        k = '%d_%d' % (c['category'], c['chapter'])
        for i, w in enumerate(c['words'], 1):
            s = '%s_w%02d' % (k, i)
            wrows.append({'sound': s, 'word': w['word'], 'ex1': w['ex1'][0], 'ex1sound': s + '_1',
                          'ex2': w['ex2'][0], 'ex2sound': s + '_2'})
        for i, g in enumerate(c['grammar'], 1):
            s = '%s_g%d' % (k, i)
            grows.append({'sound': s, 'word': g['word'], 'meaning': g['meaning'][0], 'ex1': g['ex1'][0],
                          'ex1sound': s + '_1', 'ex2': g['ex2'][0], 'ex2sound': s + '_2'})
    ws['dataArray'] = wrows
    gs['dataArray'] = grows

    for li, lang in enumerate(LANGS):
        name = 'Exercise_' + lang
        doc = tables[name]
        rows = keep(doc['dataArray'])
        for c in chapters:
            k = '%d_%d' % (c['category'], c['chapter'])
            counters = {}
            for q in c['quiz']:
                kind = q['type']
                counters[kind] = counters.get(kind, 0) + 1
                stem = {'PriorLearn': 'p', 'OX': 'o', 'Synthesis': 'f'}[kind] + str(counters[kind])
                explaintype = q.get('explaintype', 'NONE')
                filename = stem if explaintype == 'IMAGE' else (k + '_' + stem if explaintype == 'SOUND' else '')
                answers = q.get('answers', [])
                answer = q['answer']
                if answers and not isinstance(answers[0], str):  # translated choices
                    answers = [a[li] for a in answers]
                    answer = answers[answer]
                rows.append({'category': c['category'], 'chapter': c['chapter'], 'filename': filename,
                             'description': text(q['description'], li), 'quiztype': kind,
                             'explain': text(q.get('explain', ''), li), 'explaintype': explaintype,
                             'answertype': 'OX' if kind == 'OX' or q.get('ox') else 'SELECTION',
                             'statement': '', 'question': text(q.get('question', ''), li),
                             'answers': STAR.join(answers), 'answer': answer,
                             'remark': q.get('remark', '')})
        rows.sort(key=lambda r: (r['category'], r['chapter']))
        doc['dataArray'] = rows

    for li, lang in enumerate(LANGS):
        name = 'CulturePeek_' + lang
        doc = tables[name]
        rows = keep(doc['dataArray'])
        for c in chapters:
            p = c.get('culture')
            if not p:
                continue
            answers = [a[li] for a in p['answers']]
            rows.append({'category': c['category'], 'chapter': c['chapter'],
                         'soundname': '%d_%d_culture' % (c['category'], c['chapter']),
                         'charname': p['charname'][li], 'flag': p['flag'], 'flagname': p['flagname'][li],
                         'title': p['title'][li], 'description': p['description'][li],
                         'nextdescription': p['nextdescription'][li], 'answers': STAR.join(answers),
                         'answer': answers[p['answer']]})
        rows.sort(key=lambda r: (r['category'], r['chapter']))
        doc['dataArray'] = rows

    doc = tables['Scenario']
    rows = keep(doc['dataArray'])
    cols = ['usa', 'rus', 'chn', 'idn', 'vnm']
    for c in chapters:
        k = '%d_%d' % (c['category'], c['chapter'])
        n = 0
        for key in check_tree(c):
            lines = c['dialogue'][key]
            for sel, (who, t, words) in zip(selection_rows(key, lines), lines):
                n += 1
                row = {'category': c['category'], 'chapter': c['chapter'], 'selection': sel,
                       'npc': t[0] if who == 'n' else '', 'player': t[0] if who == 'p' else '',
                       'sound': '%s_d%02d' % (k, n), 'dictionary': list(words)}
                for ci, col in enumerate(cols, 1):
                    row['npctranslation' + col] = t[ci] if who == 'n' else ''
                    row['playertranslation' + col] = t[ci] if who == 'p' else ''
                # stored column order: npc/player translation pairs per language
                ordered = {x: row[x] for x in ['category', 'chapter', 'selection', 'npc', 'player', 'sound', 'dictionary']}
                for col in ['usa', 'chn', 'idn', 'vnm', 'rus']:
                    ordered['npctranslation' + col] = row['npctranslation' + col]
                    ordered['playertranslation' + col] = row['playertranslation' + col]
                rows.append(ordered)
    rows.sort(key=lambda r: (r['category'], r['chapter']))
    doc['dataArray'] = rows


def write_csv(folder):
    """Every non-empty table as one CSV sheet; text-array cells list their items joined by "|"."""
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(TABLES)):
        if not name.endswith('.json'):
            continue
        rows = load_table(name[:-5])['dataArray']
        if not rows:
            continue
        columns = list(rows[0].keys())
        with open(os.path.join(folder, name[:-5] + '.csv'), 'w', newline='', encoding='utf-8') as out:
            writer = csv.writer(out)
            writer.writerow(columns)
            for r in rows:
                writer.writerow(['|'.join(r[c]) if isinstance(r[c], list) else r[c] for c in columns])


def problems_of(chapters, tables, terms_path=course_rules.TERMS):
    """Builds the chapters into `tables` and returns every rule they break."""
    try:
        build(chapters, tables)
    except ValueError as e:  # the shape of a dialogue tree or a text list
        return [str(e)]
    return course_rules.check(chapters, tables, course_rules.load_terms(terms_path))


def main(argv):
    check_only = argv[1:] == ['--check']
    csv_folder = argv[2] if len(argv) == 3 and argv[1] == '--csv' else None
    if len(argv) > 1 and not check_only and not csv_folder:
        print(__doc__)
        return 2
    chapters = load_sources()
    tables = Tables()
    problems = problems_of(chapters, tables)
    for p in problems:
        print(p)
    if problems:
        print('%d problem(s); nothing written' % len(problems))
        return 1
    if check_only:
        stale = tables.stale()
        for k in stale:
            print('data/Tables/%s.json is not what the chapter sources make: run scripts/course/build_tables.py' % k)
        if respellings_stale():
            print('data/Tables/Pronunciation.txt is not scripts/course/pronunciation.txt: run scripts/course/build_tables.py')
        return 1 if stale or respellings_stale() else 0
    tables.save()
    write_voices(chapters)
    write_respellings()
    if csv_folder:
        write_csv(csv_folder)
        print('wrote the tables as CSV to %s' % csv_folder)
    print('wrote %d chapter(s): %s' % (len(chapters), ', '.join('%d_%d' % (c['category'], c['chapter']) for c in chapters)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
